#pragma once

// Stand-ins for the presenters the settings store and the import talk to:
// the unit configuration (the program's, with its board-level operations
// recorded), the one-line diagram and presenters that own a custom-label
// group.

#include <configureunitpresenter.h>
#include <ionelinepresenter.h>
#include <ipresenter.h>
#include <isettings.h>

#include <QHash>
#include <QList>
#include <QMap>
#include <QSet>
#include <QSettings>
#include <QStringList>
#include <QVariant>

// The unit configuration over the test's store, with its board-level
// operations recorded instead of run: validation passes unless a board is
// listed as failing, writes go straight into the store, saves commit nothing.
// The settings store's proxies see the metadata given here.
class StandInConfigureUnitPresenter : public App::ConfigureUnitPresenter
{
    Q_OBJECT
public:
    explicit StandInConfigureUnitPresenter(Pelmora::ISettings &settings)
        : ConfigureUnitPresenter(nullptr, settings)
    {
    }

    // What the store and the import asked for, one line per call:
    // "validate 0 import", "set 5 449 Yes", "save 0 import" ...
    QStringList calls;
    // The changed values handed to each validate call that judges them, by
    // board; a rebuild of every record (forceAll) judges none.
    QMap<int, QVariantList> validated;
    // Boards whose validation fails, with their messages.
    QMap<int, QString> failing;
    // Boards whose validation fails from their second one on (an import's
    // judgement once it has stored), with their messages.
    QMap<int, QString> failingAgain;
    QMap<int, int> validations;
    // Every (board, setting) written through setSettingValue; the export
    // hook writes these.
    QSet<QPair<int, int>> written;

    using ConfigureUnitPresenter::lastValidationResults;
    using ConfigureUnitPresenter::readOnly;
    using ConfigureUnitPresenter::saveComplete;
    using ConfigureUnitPresenter::setSettingValue;
    using ConfigureUnitPresenter::validate;

    QString settingType(int setting) override { return setting == 16 ? QStringLiteral("combo") : QStringLiteral("int"); }
    QString settingLabel(int setting) override { return QStringLiteral("Unit setting %1").arg(setting); }
    bool readOnly(int setting, const QVariantList & = QVariantList()) override { return setting == 20; }

    QString group(int board, int setting) const { return settingGroup(UnitBoards(board), setting); }

    void setSettingValue(UnitBoards board, int setting, const QVariant &value) override
    {
        calls << QStringLiteral("set %1 %2 %3").arg(board).arg(setting).arg(value.toString());
        written.insert(qMakePair(int(board), setting));
        m_settings.setValue(group(board, setting), settingKey(setting), value);
    }

    bool validate(UnitBoards board, const QVariantList &changedVals, bool import = false,
                  bool forceAll = false) override
    {
        calls << QStringLiteral("validate %1%2%3").arg(board).arg(import ? " import" : "").arg(forceAll ? " all" : "");
        if (!forceAll)
            validated.insert(board, changedVals);
        const int count = ++validations[board];
        return !failing.contains(board) && !(failingAgain.contains(board) && count > 1);
    }

    QString lastValidationResults(UnitBoards board) override
    {
        return failing.value(board, failingAgain.value(board));
    }

    void saveComplete(UnitBoards board, bool import = false) override
    {
        calls << QStringLiteral("save %1%2").arg(board).arg(import ? " import" : "");
    }

    bool exportSettings(QSettings &settings) override
    {
        for (const auto &entry : qAsConst(written)) {
            settings.setValue(group(entry.first, entry.second) + QLatin1Char('/') + settingKey(entry.second),
                              settingValue(UnitBoards(entry.first), entry.second));
        }
        return true;
    }
};

// The one-line diagram's lists that the import's custom kinds read.
class StandInOneLinePresenter : public Pelmora::IOneLinePresenter
{
    Q_OBJECT
    Q_PROPERTY(QVariantList panelList MEMBER panelList CONSTANT)
    Q_PROPERTY(bool input1Enabled MEMBER input1Enabled CONSTANT)
    Q_PROPERTY(bool input2Enabled MEMBER input2Enabled CONSTANT)
    Q_PROPERTY(QVariantList xfmrList MEMBER xfmrList CONSTANT)
public:
    QVariantList panelList;
    bool input1Enabled = false;
    bool input2Enabled = false;
    QVariantList xfmrList;

    QVariant attachedUnitId() const override { return {}; }
    QUrl oneLineQml() const override { return {}; }
    QAbstractItemModel *itemDetailsModel() const override { return nullptr; }
    bool isSystemView() const override { return false; }
    QString unitName() const override { return {}; }
    QString itemName() const override { return {}; }
    QAbstractItemModel *getItemDetailsModel(const QString &) override { return nullptr; }
    QString getItemDetailsTitle(const QString &) override { return {}; }
};

// A presenter with a custom-label group and an export hook of its own.
class LabelOwnerPresenter : public Pelmora::IPresenter
{
    Q_OBJECT
public:
    explicit LabelOwnerPresenter(const QString &group, bool exportResult = true)
        : m_group(group)
        , m_exportResult(exportResult)
    {
    }

    QString customLabelGroup() const override { return m_group; }
    bool exportSettings(QSettings &settings) override
    {
        settings.setValue(m_group + QLatin1String(" Port/Speed"), 9600);
        return m_exportResult;
    }

private:
    QString m_group;
    bool m_exportResult;
};
