#pragma once

#include <ionelinepresenter.h>

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>


namespace App {

// The status views' way to the one-line presenter registered with the
// presentation manager: its selection, its board lists and its panel names,
// which the program's one-line presenter adds to the library interface.
// They are reached through the presenter's meta-object, so any one-line
// presenter that offers them will do; a missing member reads as nothing
// selected and empty lists.
class OneLineLink
{
public:
    OneLineLink() = default;
    explicit OneLineLink(Pelmora::IOneLinePresenter *presenter);

    Pelmora::IOneLinePresenter *presenter() const { return m_presenter.data(); }
    bool isValid() const { return !m_presenter.isNull(); }

    // -1 when the presenter is missing.
    int selectedBoardId() const;
    QVariantMap selectedItem() const;
    QVariantList xfmrList() const;
    QVariantList panelList() const;
    QVariantList subfeedList() const;
    QString panelName(int board) const;

    // Connects one of the presenter's argument-free signals, given by name
    // ("selectedBoardIdChanged"), to a slot of the receiver given in the
    // SLOT() form. An invalid connection, with a warning, when either is
    // missing.
    QMetaObject::Connection connect(const char *signal, QObject *receiver, const char *slot) const;

private:
    QVariant read(const char *property) const;

    QPointer<Pelmora::IOneLinePresenter> m_presenter; // not owned
};

} // namespace App
