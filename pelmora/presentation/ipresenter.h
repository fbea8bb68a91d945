#pragma once

#include "pelmora_export.h"

#include <QObject>
#include <QString>
#include <QStringList>

QT_BEGIN_NAMESPACE
class QSettings;
QT_END_NAMESPACE

namespace Pelmora {

class ISettings;

// Base of every presenter. Presenters have no Qt parent: the presentation
// manager owns them and deletes them through this base.
class PELMORA_EXPORT IPresenter : public QObject
{
    Q_OBJECT
public:
    IPresenter() : QObject(nullptr) {}
    ~IPresenter() override;

    // Called once, after every presenter is registered and before the
    // library's QML types are registered.
    virtual void init();
    // Called after new translations are installed, before the manager
    // re-evaluates the QML texts.
    virtual void handleLanguageChanged();
    // The settings group whose custom labels this presenter offers; empty
    // when it owns none.
    virtual QString customLabelGroup() const;
    // Writes this presenter's part of a configuration export; false stops
    // the export.
    virtual bool exportSettings(QSettings &settings);
    // Takes this presenter's part of a configuration export back from the
    // imported file `source`, as exportSettings wrote it, through the
    // presenter's own checks; each value it could not take is named in
    // `notTaken`. With `apply` false the values are only judged: nothing
    // changes, and `notTaken` names what would not be taken. Takes nothing
    // by default.
    virtual void restoreSettings(const ISettings &source, QStringList *notTaken, bool apply = true);
};

} // namespace Pelmora
