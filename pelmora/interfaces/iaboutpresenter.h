#pragma once

#include "ipresenter.h"

#include <QList>
#include <QString>

QT_BEGIN_NAMESPACE
class QAbstractItemModel;
QT_END_NAMESPACE

namespace Pelmora {

// Presenter of the About screen: the unit's identification, the legal
// notices and the firmware versions of its components.
class PELMORA_EXPORT IAboutPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QString serialNumber READ serialNumber NOTIFY serialNumberChanged)
    Q_PROPERTY(QString model READ model NOTIFY modelChanged)
    Q_PROPERTY(QString modelNumber READ modelNumber NOTIFY modelNumberChanged)
    Q_PROPERTY(QString namePlateRating READ namePlateRating NOTIFY namePlateRatingChanged)
    Q_PROPERTY(QString configuredCapacity READ configuredCapacity NOTIFY configuredCapacityChanged)
    Q_PROPERTY(QString legalNotices READ legalNotices NOTIFY legalNoticesChanged)
    Q_PROPERTY(QAbstractItemModel *componentVersions READ componentVersions CONSTANT)
    Q_PROPERTY(QList<int> sectionsSize READ sectionsSize NOTIFY sectionsSizeChanged)
public:
    IAboutPresenter();
    ~IAboutPresenter() override;

    // The texts are translated by the program's presenter: read them again.
    void handleLanguageChanged() override;

    virtual QString serialNumber() const = 0;
    virtual QString model() const = 0;
    virtual QString namePlateRating() const = 0;
    virtual QString configuredCapacity() const = 0;
    virtual QString modelNumber() const = 0;
    virtual QString legalNotices() const = 0;
    // The firmware version of each component; it also opens the log,
    // event-log and metering exports.
    virtual QAbstractItemModel *componentVersions() = 0;
    // Column widths of the version table; empty for the view's own.
    virtual QList<int> sectionsSize() const;

Q_SIGNALS:
    void serialNumberChanged();
    void modelChanged();
    void modelNumberChanged();
    void namePlateRatingChanged();
    void configuredCapacityChanged();
    void legalNoticesChanged();
    void sectionsSizeChanged();
};

} // namespace Pelmora
