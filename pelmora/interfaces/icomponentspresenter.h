/*
 * Interface for the components screen. The base class keeps the selected id and the comment editor
 * flag, while subclasses provide the two models and the comment, and keep them in step with the
 * selection.
 */
#pragma once

#include "ipresenter.h"

#include <QString>
#include <QVariant>

// These macros put the declaration into Qt's own namespace when Qt is built with one; otherwise it
// would name a different class.
QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace Pelmora {

// Presenter of the components screen: the unit's components, the details
// of the selected one and a comment on it.
class PELMORA_EXPORT IComponentsPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel *componentListModel READ componentListModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *componentDetailsModel READ componentDetailsModel CONSTANT)
    Q_PROPERTY(QVariant selectedComponentId READ selectedComponentId WRITE setSelectedComponentId
                   NOTIFY selectedComponentIdChanged)
    Q_PROPERTY(QString comment READ comment WRITE setComment NOTIFY commentChanged)
    Q_PROPERTY(bool showComponentCommentsEdit READ showComponentCommentsEdit WRITE setShowComponentCommentsEdit
                   NOTIFY showComponentCommentsEditChanged)
public:
    enum Status { Normal = 0, Warning, Critical, Unknown };
    Q_ENUM(Status)

    IComponentsPresenter();
    ~IComponentsPresenter() override;

    // Made pure again, so each concrete presenter must say how its texts are refreshed.
    void handleLanguageChanged() override = 0;

    virtual QAbstractItemModel *componentListModel() = 0;
    virtual QAbstractItemModel *componentDetailsModel() = 0;
    // Invalid while no component is selected.
    virtual void setSelectedComponentId(const QVariant &id);
    virtual QVariant selectedComponentId() const;
    virtual QString comment() const = 0;
    virtual void setComment(const QString &comment) = 0;
    virtual void setShowComponentCommentsEdit(bool show);

    // Not virtual, unlike the setter, and the flag is private. An override of the setter must call
    // the base version, or this keeps returning the old value.
    bool showComponentCommentsEdit() const { return m_showComponentCommentsEdit; }

Q_SIGNALS:
    void selectedComponentIdChanged();
    void commentChanged();
    void showComponentCommentsEditChanged();

private:
    QVariant m_selectedComponentId;
    bool m_showComponentCommentsEdit = true;
};

} // namespace Pelmora
