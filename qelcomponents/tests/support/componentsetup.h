#pragma once

class QelComponents;

namespace QmlTestSupport {

// Makes every test engine look like the program's for the component layer:
// ":/qml" on the import path, the component library's registrations and
// context properties. Also lists the component library's QML folders as
// shipped QML. Returns the one component library object of the process.
QelComponents *useComponentLibrary();

} // namespace QmlTestSupport
