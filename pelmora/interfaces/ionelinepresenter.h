/*
 * Declares what a one-line diagram screen binds to. Selection lives here: the two setters keep the
 * current unit, the previous unit and the item, and changing the unit also clears the item.
 * Content such as the diagram file, names and details comes from pure virtual methods, so a
 * derived presenter must supply them and emit the matching signals. The remaining virtual methods
 * have plain defaults in the source file.
 */
#pragma once

#include "ipresenter.h"

#include <QAbstractItemModel>
#include <QList>
#include <QString>
#include <QUrl>
#include <QVariant>

namespace Pelmora {

// Presenter of the one-line diagram: the selected unit and item, item details,
// and the enumerations shared by the one-line scene items.
class PELMORA_EXPORT IOneLinePresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QUrl oneLineQml READ oneLineQml NOTIFY oneLineQmlChanged)
    Q_PROPERTY(QVariant attachedUnitId READ attachedUnitId NOTIFY attachedUnitIdChanged)
    Q_PROPERTY(QVariant selectedItemId READ selectedItemId WRITE setSelectedItemId NOTIFY selectedItemIdChanged)
    Q_PROPERTY(QVariant selectedUnitId READ selectedUnitId WRITE setSelectedUnitId NOTIFY selectedUnitIdChanged)
    Q_PROPERTY(QVariant lastSelectedUnitId READ lastSelectedUnitId NOTIFY lastSelectedUinitIdChanged)
    Q_PROPERTY(QAbstractItemModel *itemDetailsModel READ itemDetailsModel NOTIFY itemDetailsModelChanged)
    Q_PROPERTY(QString itemName READ itemName NOTIFY selectedItemIdChanged)
    Q_PROPERTY(bool isSystemView READ isSystemView NOTIFY oneLineQmlChanged)
    Q_PROPERTY(QString unitName READ unitName NOTIFY unitNameChanged)
    Q_PROPERTY(int powerLineAnimationRate READ powerLineAnimationRate WRITE setPowerLineAnimationRate
                   NOTIFY powerLineAnimationRateChanged)
    Q_PROPERTY(bool isSystemDisplayed READ isSystemDisplayed NOTIFY isSystemDisplayedChanged)
public:
    enum Side { Left = 0, Right, Top, Bottom };
    Q_ENUM(Side)
    enum PowerLineState { UnknownPowerFlow = 0, LowPowerFlow, NormalPowerFlow, HighPowerFlow };
    Q_ENUM(PowerLineState)
    enum ItemState { Normal = 0, Warning, Critical, UnknownState };
    Q_ENUM(ItemState)
    enum ActiveState { Active = 0, Inactive };
    Q_ENUM(ActiveState)
    enum DetailsItemTypes { ItemComponent = 1, ItemProperty };
    Q_ENUM(DetailsItemTypes)
    enum DetailsModelRoles {
        // Later roles count on from this value: NameRole is 360, ValueRole 363 and LastRole 364.
        // All lie above Qt::UserRole (256), clear of Qt's own roles; inserting one renumbers those
        // after it.
        ItemTypeRole = 359,
        NameRole,
        StatusRole,
        UomRole,
        ValueRole,
        LastRole
    };
    Q_ENUM(DetailsModelRoles)

    IOneLinePresenter();
    ~IOneLinePresenter() override;

    virtual QVariant attachedUnitId() const = 0;
    // The diagram file to load.
    virtual QUrl oneLineQml() const = 0;
    // Returns an empty URL here, whatever the unit name.
    Q_INVOKABLE virtual QUrl getOneLineQml(const QString &unitName);
    // Empty list unless overridden.
    Q_INVOKABLE virtual QList<QString> cachedOneLineUnits();
    // Details of the selected item.
    virtual QAbstractItemModel *itemDetailsModel() const = 0;
    // Whether the diagram shows the whole system rather than one unit.
    virtual bool isSystemView() const = 0;
    // Follows the selected unit; unitNameChanged comes with each new one.
    virtual QString unitName() const = 0;
    // Name of the selected item.
    virtual QString itemName() const = 0;
    virtual int powerLineAnimationRate() const;
    // Ignored here, and the getter answers a fixed 75, so a presenter with a changeable rate
    // overrides both and emits powerLineAnimationRateChanged itself.
    virtual void setPowerLineAnimationRate(int rate);
    Q_INVOKABLE virtual QAbstractItemModel *getItemDetailsModel(const QString &id) = 0;
    Q_INVOKABLE virtual QString getItemDetailsTitle(const QString &id) = 0;
    virtual bool isSystemDisplayed() const;

    QVariant selectedItemId() const { return m_selectedItemId; }
    // An invalid QVariant clears the selection; setting the current id again emits nothing.
    void setSelectedItemId(const QVariant &id);
    QVariant selectedUnitId() const { return m_selectedUnitId; }
    void setSelectedUnitId(const QVariant &id);
    // Invalid until the selected unit first changes, and still invalid after that first change if
    // no unit was selected before.
    Q_INVOKABLE QVariant lastSelectedUnitId() const { return m_lastSelectedUnitId; }

Q_SIGNALS:
    void oneLineQmlChanged();
    void selectedItemIdChanged();
    void attachedUnitIdChanged();
    void selectedUnitIdChanged();
    void lastSelectedUinitIdChanged();
    void powerLineAnimationRateChanged();
    void itemDetailsModelChanged();
    void oneLineChanged(const QString &unitName);
    void unitOneLinesChanged();
    void isSystemDisplayedChanged();
    void unitNameChanged();

private:
    QVariant m_selectedItemId;
    QVariant m_selectedUnitId;
    QVariant m_lastSelectedUnitId;
};

} // namespace Pelmora
