// The one gate of every value stored: each board setting's row refuses what
// breaks it on every path that writes it (a screen's, a Save's, the import's,
// the add-breaker wizard's, the record read-back's and the program's own),
// and what it takes is stored in the row's one form; the plain settings'
// texts, steps and layouts keep the same measures.

#include "presenterfixture.h"
#include "settingsfixture.h"

#include <canmessage.h>
#include <gbldata.h>
#include <importsettingspresenter.h>
#include <rolegate.h>
#include <statuspresenter.h>
#include <unitcatalogue.h>
#include <unitconfiguration.h>

#include <QLoggingCategory>
#include <QtTest>

#include <cmath>
#include <cstring>
#include <functional>

using namespace ViewsTest;
using Catalogue = App::UnitCatalogue;
using Kind = App::UnitCatalogue::Kind;
using S = App::Settings;

namespace {

// The program with a status presenter whose one-line selects the board
// written, and a service user, whom every board setting's role admits.
struct GateFixture : PresenterFixture
{
    GateFixture()
    {
        shell->role = Pelmora::IShellPresenter::ServiceRole;
        status = new App::StatusPresenter(model.get(), &store, *formats);
        pm.setStatusPresenter(status);
        status->init();
        model->setFrameObserver([this](const CanMessage &) { ++frames; });
    }
    ~GateFixture() { model->setFrameObserver(nullptr); }

    QString group(UnitBoard board, int setting) const { return Unit::settingGroup(board, setting); }
    QVariant stored(UnitBoard board, int setting) const
    {
        return store.getValue(group(board, setting), Unit::settingKey(setting));
    }

    App::StatusPresenter *status; // owned by pm
    int frames = 0;
};

QVariantList single(int setting, const QVariant &value)
{
    QVariantList list;
    for (int s = 0; s < setting; ++s)
        list.append(QVariant());
    list.append(value);
    return list;
}

// The configuration records of module 0 of each kind, as bytes.
QByteArray records()
{
    QByteArray all;
    const auto add = [&all](const auto &record) {
        all.append(reinterpret_cast<const char *>(&record), int(sizeof(record)));
    };
    PbmUnitConfig pbmUnit{};
    GblDataReadPbmUnitConfig(&pbmUnit, 0);
    add(pbmUnit);
    PbmCtConfig pbmCt{};
    GblDataReadPbmCtConfig(&pbmCt, 0);
    add(pbmCt);
    for (unsigned side : {0u, 1u}) {
        PbmPanelConfig panel{};
        GblDataReadPbmPanelConfig(&panel, side);
        add(panel);
    }
    SfmUnitConfig sfmUnit{};
    GblDataReadSfmUnitConfig(&sfmUnit, 0);
    add(sfmUnit);
    SfmCtConfig sfmCt{};
    GblDataReadSfmCtConfig(&sfmCt, 0);
    add(sfmCt);
    SfmPanelConfig sfmPanel{};
    GblDataReadSfmPanelConfig(&sfmPanel, 0);
    add(sfmPanel);
    XfmUnitConfig xfmUnit{};
    GblDataReadXfmUnitConfig(&xfmUnit, 0);
    add(xfmUnit);
    XfmCtConfig xfmCt{};
    GblDataReadXfmCtConfig(&xfmCt, 0);
    add(xfmCt);
    return all;
}

// A value made from a row: refused when `stored` is empty, else stored as
// the text `stored`.
struct Probe
{
    QString what;
    QVariant value;
    QString stored;
};

QString withNul(const char *before, const char *after)
{
    return QString::fromLatin1(before) + QChar(0) + QString::fromLatin1(after);
}

// The characters no text holds, and the blank texts: refused in every text.
QList<Probe> textProbes()
{
    return {Probe{"a text holding U+0000", withNul("AB", "CD"), {}},
            Probe{"a text holding U+0001", QStringLiteral("AB\u0001CD"), {}},
            Probe{"a text holding U+2028", QStringLiteral("AB\u2028CD"), {}},
            Probe{"a text holding U+2029", QStringLiteral("AB\u2029CD"), {}},
            Probe{"a text holding a lone surrogate", QStringLiteral("AB") + QChar(0xd800) + QStringLiteral("CD"), {}},
            Probe{"a text of U+200B", QStringLiteral("\u200b"), {}},
            Probe{"a text of U+FEFF", QStringLiteral("\ufeff"), {}},
            Probe{"a text of no-break and ideographic spaces", QStringLiteral("\u00a0\u2007\u3000"), {}}};
}

QList<Probe> probesOf(const GateFixture &f, UnitBoard board, int setting)
{
    const Unit &unit = *f.unit;
    QList<Probe> probes;
    const Kind kind = Catalogue::kind(setting);
    if (kind == Kind::Text) {
        probes << textProbes();
        const int room = Catalogue::textBytes(setting);
        if (room < 0)
            return probes;
        probes << Probe{"a text one byte past its room", QString(room + 1, QLatin1Char('n')), {}}
               << Probe{"an empty text", QString(), {}}
               << Probe{"a text of U+0000 alone", QString(QChar(0)), {}}
               << Probe{"a text that fills its room", QString(room, QLatin1Char('n')), QString(room, QLatin1Char('n'))};
        return probes;
    }
    if (kind == Kind::Option) {
        const QStringList options = unit.optionList(board, setting);
        // Where a row offers no option its value is a text like any other.
        if (!options.isEmpty())
            probes << Probe{"an option not listed", options.join(QLatin1Char('+')), {}};
        else
            probes << textProbes();
        return probes;
    }
    if (kind != Kind::Whole && kind != Kind::Stepped && kind != Kind::Real)
        return probes;

    const Catalogue::Limits range = Catalogue::limits(board, setting);
    const double step = kind == Kind::Stepped ? std::pow(10.0, -Catalogue::decimals(setting)) : 1;
    const double low = range.minimum != -1 ? range.minimum : 0;
    // A number the row takes: the one the board holds (a Save judges it
    // with the settings it pairs with), else the lowest but one.
    bool isNumber = false;
    const double held = unit.settingValue(board, setting).toDouble(&isNumber);
    const bool heldTaken = isNumber && Catalogue(f.store).valueRefusal(board, setting, held).isEmpty();
    const double taken = heldTaken ? held
            : range.maximum == -1 || low + step <= range.maximum ? low + step
                                                                 : low;
    probes << Probe{"not a number", QStringLiteral("abc"), {}} << Probe{"nan", QStringLiteral("nan"), {}};
    if (range.maximum != -1)
        probes << Probe{"its limit plus one", range.maximum + step, {}};
    if (range.minimum != -1)
        probes << Probe{"below its limit", range.minimum - step, {}};
    switch (kind) {
    case Kind::Whole:
        probes << Probe{"a whole number with a fraction", taken + 0.5, {}}
               << Probe{"a whole number spelled 1.0", QString::number(taken, 'f', 1), QString::number(taken)}
               << Probe{"a whole number spelled 1e0", QString::number(taken) + QLatin1String("e0"),
                        QString::number(taken)};
        break;
    case Kind::Stepped:
        probes << Probe{"a number between its steps", taken + step / 2, {}}
               << Probe{"a number on its step spelled long", QString::number(taken, 'f', 4), QString::number(taken)};
        break;
    default:
        // Bounded by what its field holds: no more than a float of the
        // record holds, no negative level.
        probes << Probe{"a number spelled 1e0", QStringLiteral("1e0"), QStringLiteral("1")}
               << Probe{"a number past a float", 1e39, {}} << Probe{"a negative number", -5.0, {}};
        break;
    }
    return probes;
}

// False for a row or value the writer does not write.
using Writer = std::function<bool(GateFixture &, UnitBoard, int, const QVariant &)>;

struct NamedWriter
{
    const char *name;
    Writer write;
    // Run once before the walk: what the writer reads is put in step with
    // the store.
    std::function<void(GateFixture &)> prepare = nullptr;
    // Walked by everyRowInOneImport, every row at once.
    bool allRowsAtOnce = false;
};

// A write by key of the program's own, as the record read-back, the group
// clears and the bus handler make theirs.
bool ownWrite(GateFixture &f, UnitBoard board, int setting, const QVariant &value)
{
    const App::UnitConfiguration::WriteScope scope(*f.unit);
    f.store.setValue(f.group(board, setting), Unit::settingKey(setting), value);
    return true;
}

// A single write of the program's own, as the model-number builds, the board
// reset and the rating update make theirs: what they derive is written so.
bool ownSingleWrite(GateFixture &f, UnitBoard board, int setting, const QVariant &value)
{
    const App::UnitConfiguration::WriteScope scope(*f.unit);
    f.unit->setSettingValue(board, setting, value);
    return true;
}

// A full import of the unit's own export with the values of some keys
// ("group/key") changed, as an editor of the file's text would write them;
// the import's result in `results`.
bool importKeyValues(GateFixture &f, const QVariantMap &values, QString *results = nullptr)
{
    const QString file = f.files.path(QStringLiteral("gate-import.ini"));
    QVariantMap texts;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        texts.insert(it.key(), it.value().toString());
    if (!f.store.exportAllSettings(QStringLiteral("INI"), file) || !editEncrypted(file, texts))
        return false;
    App::ImportSettingsPresenter importer(f.pm, f.store);
    importer.importSettings(0, file);
    if (results)
        *results = importer.importResults();
    return true;
}

bool importKeyValue(GateFixture &f, const QString &key, const QVariant &value)
{
    return importKeyValues(f, {{key, value}});
}

bool importValue(GateFixture &f, UnitBoard board, int setting, const QVariant &value)
{
    return importKeyValue(f, f.group(board, setting) + QLatin1Char('/') + Unit::settingKey(setting), value);
}

// The add-breaker wizard's Done: the status presenter judges the new
// breaker's values and stores them.
bool wizardDone(GateFixture &f, UnitBoard board, int setting, const QVariant &value)
{
    const App::BoardPlace place = App::BoardPlace::of(board, setting);
    if (place.where != App::BoardPlace::BranchBreaker && place.where != App::BoardPlace::SubfeedBreaker)
        return false;
    f.oneLine->select(board);
    const QVariantList list = single(setting, value);
    if (f.status->validate(list)) {
        f.status->setSettingValues(list);
        f.status->saveComplete();
    }
    return true;
}

// A panel board's panel record read back with a name of its own, for the
// names a record can hold: its panel's and its mains breaker's.
bool readBackName(GateFixture &f, UnitBoard board, int setting, const QVariant &value)
{
    // A text no UTF-8 spells (half a character) is none a record holds.
    const QByteArray bytes = value.toString().toUtf8();
    if (!App::BoardIndex::isPbm(board) || QString::fromUtf8(bytes) != value.toString())
        return false;
    const unsigned index = unsigned(board - Unit::START_PBM);
    PbmPanelConfig panel{};
    GblDataReadPbmPanelConfig(&panel, index);
    PbmPanelConfig before = panel;
    char *field = nullptr;
    std::size_t size = 0;
    if (setting == Unit::BoardName) {
        field = panel.panelName;
        size = sizeof(panel.panelName);
    } else if (setting == f.unit->getBreakerSettingOffset(board, 0) + Unit::BreakerLabel) {
        field = panel.mainBreaker.name;
        size = sizeof(panel.mainBreaker.name);
    } else {
        return false;
    }
    if (bytes.contains('\0') || std::size_t(bytes.size()) >= size)
        return false;
    const auto put = [&](const QByteArray &text) {
        std::memset(field, 0, size);
        std::memcpy(field, text.constData(), std::size_t(text.size()));
        GblDataWritePbmPanelConfig(&panel, index);
    };
    put(bytes);
    f.unit->refreshFromDevice();
    // The record as it was but for the name the store now holds: the store
    // is what is judged.
    panel = before;
    put(f.unit->settingValue(board, setting).toString().toUtf8());
    return true;
}

const QList<NamedWriter> &writers()
{
    static const QList<NamedWriter> list = {
        {"the store by key",
         [](GateFixture &f, UnitBoard board, int setting, const QVariant &value) {
             f.store.setValue(f.group(board, setting), Unit::settingKey(setting), value);
             return true;
         }},
        {"the write cache's flush",
         [](GateFixture &f, UnitBoard board, int setting, const QVariant &value) {
             f.store.setUseSettingsCache(true);
             f.store.setValue(f.group(board, setting), Unit::settingKey(setting), value);
             f.store.flushCache();
             f.store.setUseSettingsCache(false);
             return true;
         }},
        {"the unit configuration's single write",
         [](GateFixture &f, UnitBoard board, int setting, const QVariant &value) {
             f.unit->setSettingValue(board, setting, value);
             return true;
         }},
        {"the status presenter",
         [](GateFixture &f, UnitBoard board, int setting, const QVariant &value) {
             f.oneLine->select(board);
             f.status->setSettingValue(setting, value);
             return true;
         }},
        {"a Save",
         [](GateFixture &f, UnitBoard board, int setting, const QVariant &value) {
             f.unit->saveBoardSettings(board, single(setting, value));
             return true;
         }},
        {"a Save's store",
         [](GateFixture &f, UnitBoard board, int setting, const QVariant &value) {
             f.unit->storeSavedValues(board, single(setting, value));
             return true;
         }},
        {"the store of several boards",
         [](GateFixture &f, UnitBoard board, int setting, const QVariant &value) {
             f.unit->storeValues({{int(board), single(setting, value)}});
             return true;
         }},
        {"the program's own write by key (of the record read-back, the group clears and the bus handler)",
         ownWrite},
        {"the program's own single write (of the model-number builds, the board reset and the rating update)",
         ownSingleWrite},
        {"the rating update's save of what it derives",
         [](GateFixture &f, UnitBoard board, int setting, const QVariant &value) {
             const App::UnitConfiguration::WriteScope scope(*f.unit);
             const QVariantList list = single(setting, value);
             if (f.unit->validate(board, list, false, false)) {
                 f.unit->storeSavedValues(board, list);
                 f.unit->saveComplete(board, false);
             }
             return true;
         }},
        {"the import", importValue, nullptr, true},
        {"the add-breaker wizard", wizardDone},
        {"the record read-back", readBackName,
         [](GateFixture &f) {
             // The panel records hold what the store holds, as a save leaves
             // them, and the store holds each value the read-back writes:
             // read back, a record changes nothing but a name.
             for (int b : {int(Unit::START_PBM), Unit::START_PBM + 1}) {
                 const UnitBoard board = UnitBoard(b);
                 f.unit->validate(board, {}, false, true);
                 f.unit->saveComplete(board, false);
                 const QVariant name = f.unit->settingValue(board, Unit::BoardName);
                 readBackName(f, board, Unit::BoardName, QStringLiteral("Read back"));
                 readBackName(f, board, Unit::BoardName, name);
             }
         }},
    };
    return list;
}

// Each row once for every place it stands on: the boards of each kind, a
// panel board's two sides, and one member of each block.
QList<QPair<UnitBoard, int>> entries(const Unit &unit)
{
    QList<QPair<UnitBoard, int>> list;
    QSet<QPair<int, int>> seen;
    for (int b : {int(Unit::SYSTEM), int(Unit::INPUT_1), int(Unit::START_XFM), int(Unit::START_PBM), Unit::START_PBM + 1,
                  int(Unit::START_SFM)}) {
        const UnitBoard board = UnitBoard(b);
        for (const QVariant &entry : unit.boardSettingsList(board, true)) {
            const int setting = entry.toInt();
            const App::BoardPlace place = App::BoardPlace::of(board, setting);
            if (Catalogue::kind(setting) == Kind::Open || place.where == App::BoardPlace::Nowhere)
                continue;
            const int row = place.member;
            if (seen.contains({int(place.where), row}) && place.where != App::BoardPlace::PanelBoard)
                continue;
            seen.insert({int(place.where), row});
            list.append({board, setting});
        }
    }
    // A unit of three-pole breakers lists no neutral location on the
    // transformer and subfeed boards, where the row offers no option: the
    // store holds its key all the same.
    for (int b : {int(Unit::START_XFM), int(Unit::START_SFM)}) {
        const UnitBoard board = UnitBoard(b);
        for (int slot = 0; slot < 2; ++slot) {
            const int setting = unit.getBreakerSettingOffset(board, slot) + Unit::NeutralLocation;
            const App::BoardPlace place = App::BoardPlace::of(board, setting);
            if (place.where == App::BoardPlace::Nowhere || seen.contains({int(place.where), place.member}))
                continue;
            seen.insert({int(place.where), place.member});
            list.append({board, setting});
        }
    }
    return list;
}

} // namespace

class tst_SettingGate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Every row of the board settings, on every writer: a value made to
    // break it is refused and leaves the store, the records and the frames
    // as they were; a number spelled otherwise is stored in its one form.
    void everyRowOnEveryWriter_data();
    void everyRowOnEveryWriter();
    // The import, of every row at once: the values made to break their
    // rows, one for each row in one file, are refused, each named once in
    // the result, and leave the store, the records and the frames as they
    // were; those the rows take are stored in their one form.
    void everyRowInOneImport();
    // The transformer current follows a power rating spelled 225.0.
    void transformerCurrentAfterSpelledRating();
    // The logical numbers' ranges, the module's mains breaker's 0 to 2.
    void logicalNumbers_data();
    void logicalNumbers();
    // A number that readers read with toInt() reads as it was meant.
    void readersGetTheNumber();
    // The plain settings: a layout's panel numbers as digits, a hold time
    // on its tenths, and the texts the records carry.
    void plainValues_data();
    void plainValues();
    // The texts the records carry, all of them in one import: each value
    // no text holds is refused and named once, and nothing is stored.
    void plainTextsInOneImport();
    // A write held in the write cache is judged at the flush as the one
    // who made it: the program's own lands with nobody logged in, a user's
    // stays the user's inside the program's own flush.
    void cachedWritesKeepTheirStanding_data();
    void cachedWritesKeepTheirStanding();
};

void tst_SettingGate::initTestCase()
{
    // Every refusal is logged; the checks below say what was refused.
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
}

void tst_SettingGate::everyRowOnEveryWriter_data()
{
    QTest::addColumn<int>("writer");
    for (int w = 0; w < writers().size(); ++w) {
        if (!writers().at(w).allRowsAtOnce)
            QTest::newRow(writers().at(w).name) << w;
    }
}

void tst_SettingGate::everyRowOnEveryWriter()
{
    QFETCH(int, writer);
    const Writer &write = writers().at(writer).write;
    GateFixture f;
    if (writers().at(writer).prepare)
        writers().at(writer).prepare(f);
    QStringList faults;
    int judged = 0;
    for (const auto &entry : entries(*f.unit)) {
        const UnitBoard board = entry.first;
        const int setting = entry.second;
        const QString name = QStringLiteral("board %1 setting %2 (%3)")
                                     .arg(board)
                                     .arg(setting)
                                     .arg(Unit::settingKey(setting));
        for (const Probe &probe : probesOf(f, board, setting)) {
            const QMap<QString, QVariant> before = f.store.storedValues();
            const QByteArray recordsBefore = records();
            f.frames = 0;
            if (!write(f, board, setting, probe.value))
                continue;
            ++judged;
            if (probe.stored.isEmpty()) {
                const QMap<QString, QVariant> after = f.store.storedValues();
                if (after != before) {
                    QStringList changed;
                    for (auto it = after.cbegin(); it != after.cend(); ++it) {
                        if (before.value(it.key()) != it.value())
                            changed << it.key() + QLatin1Char('=') + it.value().toString();
                    }
                    faults << QStringLiteral("%1: %2 \"%3\" changed the store (%4)")
                                      .arg(name, probe.what, probe.value.toString(), changed.mid(0, 3).join(QLatin1String(", ")));
                }
                if (records() != recordsBefore || f.frames != 0)
                    faults << QStringLiteral("%1: %2 changed the records or sent frames").arg(name, probe.what);
                continue;
            }
            const QVariant stored = f.stored(board, setting);
            const bool whole = Catalogue::kind(setting) == Kind::Whole;
            if (stored.toString() != probe.stored || (whole && stored.userType() != QMetaType::Int))
                faults << QStringLiteral("%1: %2 \"%3\" stored as \"%4\", not %5")
                                  .arg(name, probe.what, probe.value.toString(), stored.toString(), probe.stored);
        }
    }
    QVERIFY(judged > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 30).join(QLatin1Char('\n'))));
}

void tst_SettingGate::everyRowInOneImport()
{
    GateFixture f;
    // Round by round, the next probe of each row, refused or taken.
    QList<QMap<QString, QPair<QString, Probe>>> refusedRounds;
    QList<QMap<QString, QPair<QString, Probe>>> takenRounds;
    for (const auto &entry : entries(*f.unit)) {
        const UnitBoard board = entry.first;
        const int setting = entry.second;
        const QString key = f.group(board, setting) + QLatin1Char('/') + Unit::settingKey(setting);
        const QString name = QStringLiteral("board %1 setting %2 (%3)").arg(board).arg(setting).arg(Unit::settingKey(setting));
        int refused = 0;
        int taken = 0;
        for (const Probe &probe : probesOf(f, board, setting)) {
            auto &rounds = probe.stored.isEmpty() ? refusedRounds : takenRounds;
            int &round = probe.stored.isEmpty() ? refused : taken;
            if (rounds.size() <= round)
                rounds.append(QMap<QString, QPair<QString, Probe>>());
            rounds[round++].insert(key, {name, probe});
        }
    }
    QVERIFY(!refusedRounds.isEmpty() && !takenRounds.isEmpty());
    QStringList faults;
    for (const auto &round : qAsConst(refusedRounds)) {
        QVariantMap values;
        for (auto it = round.cbegin(); it != round.cend(); ++it)
            values.insert(it.key(), it.value().second.value);
        const QMap<QString, QVariant> before = f.store.storedValues();
        const QByteArray recordsBefore = records();
        f.frames = 0;
        QString results;
        QVERIFY(importKeyValues(f, values, &results));
        if (f.store.storedValues() != before || records() != recordsBefore || f.frames != 0)
            faults << QStringLiteral("a round of %1 values changed the store, the records or the frames").arg(round.size());
        const QStringList lines = results.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
        if (lines.size() != round.size())
            faults << QStringLiteral("%1 values refused, %2 named:\n%3")
                              .arg(round.size())
                              .arg(lines.size())
                              .arg(lines.mid(0, 30).join(QLatin1Char('\n')));
        for (auto it = round.cbegin(); it != round.cend(); ++it) {
            // Quoted, or a record's number as a number.
            const QString shown = S::shownText(it.value().second.value.toString());
            const QString quoted = QLatin1Char('"') + shown + QLatin1Char('"');
            if (!results.contains(quoted) && !results.contains(QStringLiteral(": %1 is ").arg(shown)))
                faults << QStringLiteral("%1: %2 %3 not named").arg(it.value().first, it.value().second.what, quoted);
        }
    }
    for (const auto &round : qAsConst(takenRounds)) {
        QVariantMap values;
        for (auto it = round.cbegin(); it != round.cend(); ++it)
            values.insert(it.key(), it.value().second.value);
        QString results;
        QVERIFY(importKeyValues(f, values, &results));
        if (!results.isEmpty())
            faults << QStringLiteral("a round of %1 values the rows take was refused:%2").arg(round.size()).arg(results);
        for (auto it = round.cbegin(); it != round.cend(); ++it) {
            const QStringList path = it.key().split(QLatin1Char('/'));
            const QVariant stored = f.store.getValue(path.mid(0, path.size() - 1).join(QLatin1Char('/')), path.last());
            if (stored.toString() != it.value().second.stored)
                faults << QStringLiteral("%1: %2 stored as \"%3\", not %4")
                                  .arg(it.value().first, it.value().second.what, stored.toString(), it.value().second.stored);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 30).join(QLatin1Char('\n'))));
}

void tst_SettingGate::transformerCurrentAfterSpelledRating()
{
    GateFixture f;
    f.unit->setSettingValue(Unit::START_XFM, Unit::Enabled, QStringLiteral("Yes"));
    f.unit->setSettingValue(Unit::START_XFM, Unit::XfmrOutputPowerRating, QStringLiteral("225.0"));
    QCOMPARE(f.stored(Unit::START_XFM, Unit::XfmrOutputPowerRating), QVariant(225));
    f.unit->setSettingValue(Unit::SYSTEM, Unit::MainsVoltageRating, QStringLiteral("400 V"));
    // 225 kVA at 400 V: 325 A.
    QCOMPARE(f.value(Unit::START_XFM, Unit::XfmrOutputCurrentRating).toInt(), 325);
    XfmUnitConfig record{};
    QCOMPARE(GblDataReadXfmUnitConfig(&record, 0), 0);
    QCOMPARE(int(record.mainCurrentRating), 325);
    // The screens' recompute reads the spelling as the store keeps it.
    QCOMPARE(f.unit->settingValueUpdatedBoard(Unit::START_XFM, Unit::XfmrOutputCurrentRating,
                                              Unit::XfmrOutputPowerRating, QStringLiteral("225.0")),
             QVariant(325));
}

void tst_SettingGate::logicalNumbers_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<int>("slot"); // -1: the panel's own number
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("taken");

    const int pbm = Unit::START_PBM;
    const int sfm = Unit::START_SFM;
    for (const QVariant &value : {QVariant(300), QVariant(-3), QVariant(QStringLiteral("abc")),
                                  QVariant(QStringLiteral("nan")), QVariant(13)})
        QTest::addRow("panel number %s", qPrintable(value.toString())) << pbm << -1 << value << false;
    QTest::newRow("panel number 12") << pbm << -1 << QVariant(12) << true;
    for (const QVariant &value : {QVariant(300), QVariant(5), QVariant(3), QVariant(QStringLiteral("nan"))})
        QTest::addRow("module's mains breaker %s", qPrintable(value.toString())) << sfm << 0 << value << false;
    QTest::newRow("module's mains breaker 2") << sfm << 0 << QVariant(2) << true;
    for (const QVariant &value : {QVariant(37), QVariant(-3), QVariant(QStringLiteral("abc"))})
        QTest::addRow("subfeed %s", qPrintable(value.toString())) << sfm << 3 << value << false;
    QTest::newRow("subfeed 36") << sfm << 3 << QVariant(36) << true;
    QTest::newRow("branch breaker 37") << pbm << 5 << QVariant(37) << false;
    QTest::newRow("branch breaker 36 spelled 36.0") << pbm << 5 << QVariant(QStringLiteral("36.0")) << true;
}

void tst_SettingGate::logicalNumbers()
{
    QFETCH(int, board);
    QFETCH(int, slot);
    QFETCH(QVariant, value);
    QFETCH(bool, taken);

    const UnitBoard b = UnitBoard(board);
    for (const NamedWriter &writer : writers()) {
        GateFixture f;
        if (writer.prepare)
            writer.prepare(f);
        const int setting = slot < 0 ? int(Unit::LogicalPanelID)
                                     : f.unit->getBreakerSettingOffset(b, slot) + Unit::LogicalBreakerID;
        const QMap<QString, QVariant> before = f.store.storedValues();
        if (!writer.write(f, b, setting, value))
            continue;
        if (taken) {
            QVERIFY2(f.stored(b, setting).userType() == QMetaType::Int, writer.name);
            QCOMPARE(f.stored(b, setting).toDouble(), value.toDouble());
        } else {
            QVERIFY2(f.store.storedValues() == before, writer.name);
        }
    }
}

void tst_SettingGate::readersGetTheNumber()
{
    GateFixture f;
    const UnitBoard pbm = UnitBoard(Unit::START_PBM);
    f.unit->setSettingValue(pbm, Unit::Enabled, QStringLiteral("Yes"));
    f.unit->setSettingValue(pbm, Unit::PanelInstalled, QStringLiteral("Yes"));
    const int o = f.unit->getBreakerSettingOffset(pbm, 3);
    f.unit->setSettingValue(pbm, o + Unit::BreakerEnabled, QStringLiteral("Yes"));
    f.unit->setSettingValue(pbm, o + Unit::BreakerSlot, QStringLiteral("3.0"));
    f.unit->setSettingValue(pbm, o + Unit::BreakerRating, QStringLiteral("1e2"));
    QCOMPARE(f.unit->breakerList(pbm), QList<int>({3}));
    QCOMPARE(f.value(pbm, o + Unit::BreakerRating), QVariant(100));
    // A number of poles with a fraction is no number of poles.
    f.unit->setSettingValue(pbm, o + Unit::BreakerNumPoles, QStringLiteral("2.5"));
    QCOMPARE(f.value(pbm, o + Unit::BreakerNumPoles).toString(), QStringLiteral("1"));
}

void tst_SettingGate::plainValues_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored"); // empty: refused

    const auto layout = [](const char *panels) {
        return QVariant(QStringLiteral("[{\"name\":\"Main\",\"panels\":\"%1\",\"wds\":\"1\",\"hgs\":\"1\"}]")
                                .arg(QLatin1String(panels)));
    };
    const int views = S::ContentConfigData;
    QTest::newRow("a layout's panel 10e-1") << views << layout("10e-1") << QString();
    QTest::newRow("a layout's panel 0.1e1") << views << layout("0.1e1") << QString();
    QTest::newRow("a layout's panel 100e-2") << views << layout("100e-2") << QString();
    QTest::newRow("a layout's panel 1.0") << views << layout("1.0") << QString();
    QTest::newRow("a layout's panel 1") << views << layout("1") << layout("1").toString();

    const int hold = S::OutputContact1HoldDuration;
    QTest::newRow("hold time 0.15") << hold << QVariant(QStringLiteral("0.15")) << QString();
    QTest::newRow("hold time 0.19") << hold << QVariant(0.19) << QString();
    QTest::newRow("hold time 0.2") << hold << QVariant(QStringLiteral("0.2")) << QStringLiteral("0.2");
    QTest::newRow("hold time 2e-1") << hold << QVariant(QStringLiteral("2e-1")) << QStringLiteral("0.2");

    const int message = S::InputContactCustomer1String;
    QTest::newRow("a contact message AB\\0CD") << message << QVariant(withNul("AB", "CD")) << QString();
    QTest::newRow("a contact message of U+0000") << message << QVariant(QString(QChar(0))) << QString();
    QTest::newRow("a contact message of U+200B") << message << QVariant(QStringLiteral("\u200b")) << QString();
    QTest::newRow("a contact message") << message << QVariant(QStringLiteral("Door")) << QStringLiteral("Door");
    const int unitName = S::UnitName;
    for (const char *blank : {"\u00a0", "\u2007", "\u3000"})
        QTest::addRow("a unit name of U+%04X", QString::fromUtf8(blank).at(0).unicode())
                << unitName << QVariant(QString::fromUtf8(blank).repeated(3)) << QString();
    QTest::newRow("a unit name AB\\0CD") << unitName << QVariant(withNul("AB", "CD")) << QString();
    QTest::newRow("a serial number AB\\0CD") << int(S::SerialNumber) << QVariant(withNul("AB", "CD")) << QString();
    // The texts no record takes, and the identity texts: empty (not set)
    // or showing something.
    for (const Probe &probe : textProbes()) {
        for (int setting : {int(S::UnitName), int(S::InputContactCustomer2String), int(S::SerialNumber),
                            int(S::TagNumber), int(S::LocationId), int(S::KvaRating), int(S::ModelNumber)})
            QTest::addRow("setting %d: %s", setting, qPrintable(probe.what)) << setting << probe.value << QString();
    }
    QTest::newRow("a tag number") << int(S::TagNumber) << QVariant(QStringLiteral("T-7")) << QStringLiteral("T-7");
    QTest::newRow("a model number ending in a tab")
            << int(S::ModelNumber) << QVariant(QStringLiteral("QS30AAAA\t")) << QString();
}

void tst_SettingGate::plainValues()
{
    QFETCH(int, setting);
    QFETCH(QVariant, value);
    QFETCH(QString, stored);

    // By number and by key, alone and through the write cache.
    const QList<std::function<void(GateFixture &)>> paths = {
        [&](GateFixture &f) { f.store.setSettingValue(setting, value); },
        [&](GateFixture &f) { f.store.setValue(f.store.keyForSetting(setting), value); },
        [&](GateFixture &f) {
            f.store.setUseSettingsCache(true);
            f.store.setSettingValue(setting, value);
            f.store.flushCache();
            f.store.setUseSettingsCache(false);
        },
    };
    for (int p = 0; p < paths.size(); ++p) {
        GateFixture f;
        const QMap<QString, QVariant> before = f.store.storedValues();
        paths.at(p)(f);
        if (stored.isEmpty())
            QVERIFY2(f.store.storedValues() == before, qPrintable(QStringLiteral("path %1").arg(p)));
        else
            QCOMPARE(f.store.settingValue(setting).toString(), stored);
    }
}

void tst_SettingGate::plainTextsInOneImport()
{
    GateFixture f;
    const QList<int> texts = {S::UnitName, S::InputContactCustomer2String, S::SerialNumber, S::TagNumber,
                              S::LocationId, S::KvaRating, S::ModelNumber};
    for (const Probe &probe : textProbes()) {
        QVariantMap values;
        for (int setting : texts)
            values.insert(QStringLiteral("All/") + f.store.keyForSetting(setting), probe.value);
        const QMap<QString, QVariant> before = f.store.storedValues();
        QString results;
        QVERIFY(importKeyValues(f, values, &results));
        QVERIFY2(f.store.storedValues() == before, qPrintable(probe.what));
        const QStringList lines = results.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(1);
        QVERIFY2(lines.size() == texts.size(), qPrintable(probe.what + results));
        for (int setting : texts)
            QVERIFY2(results.contains(f.store.settingLabel(setting, false)), qPrintable(probe.what + results));
    }
}

void tst_SettingGate::cachedWritesKeepTheirStanding_data()
{
    using Role = Pelmora::IShellPresenter::UserRole;
    // "switch" XFM 1's transformer switch, a service user's; "flag" the
    // calibration flag, the program's alone; "contact" an internal input
    // contact's message, a service user's.
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("maker");      // -1 the program's own, else the role of the user who writes
    QTest::addColumn<bool>("unchanged"); // the value written is the one the store holds
    QTest::addColumn<int>("again");      // the role of a user who writes the cached value again; -2 none
    QTest::addColumn<int>("flusher");    // -1 the program's own, else the role logged in at the flush
    QTest::addColumn<bool>("lands");

    const int own = -1;
    const int none = -2;
    const int nobody = int(Role::ObserverRole);
    const int operatorRole = int(Role::OperatorRole);
    const int service = int(Role::ServiceRole);
    QTest::newRow("the program's switch, flushed with nobody logged in")
            << "switch" << own << false << none << nobody << true;
    QTest::newRow("the program's calibration flag, flushed with nobody logged in")
            << "flag" << own << false << none << nobody << true;
    // The operator's write of the value cached changes nothing: the value
    // stays the program's.
    QTest::newRow("the program's message, written again by an operator, flushed with nobody logged in")
            << "contact" << own << false << operatorRole << nobody << true;
    QTest::newRow("a service user's switch, flushed by an operator")
            << "switch" << service << false << none << operatorRole << true;
    QTest::newRow("a service user's message, flushed as the program's own")
            << "contact" << service << false << none << own << true;
    QTest::newRow("an operator's switch, flushed as the program's own")
            << "switch" << operatorRole << false << none << own << false;
    // Needing no role when it was made, it needs the service role once the
    // store holds another value.
    QTest::newRow("an operator's message that changed nothing, flushed as the program's own")
            << "contact" << operatorRole << true << none << own << false;
}

void tst_SettingGate::cachedWritesKeepTheirStanding()
{
    using Role = Pelmora::IShellPresenter::UserRole;
    QFETCH(QString, target);
    QFETCH(int, maker);
    QFETCH(bool, unchanged);
    QFETCH(int, again);
    QFETCH(int, flusher);
    QFETCH(bool, lands);

    GateFixture f;
    f.configureUnit();
    QVERIFY(f.store.unitSetUp());
    const UnitBoard xfm = UnitBoard(Unit::START_XFM);
    const int message = S::InputContactInternalStringStart;
    QCOMPARE(Pelmora::RoleGate::roleFor(Unit::writeOperation(xfm, Unit::XfmrInstalled)), Role::ServiceRole);
    QCOMPARE(f.store.writeOperation(S::CheckTSCalibration), int(Pelmora::ISettings::ProgramOnly));
    QCOMPARE(Pelmora::RoleGate::roleFor(Pelmora::IShellPresenter::Operation(f.store.writeOperation(message))),
             Role::ServiceRole);

    const auto read = [&] {
        if (target == QLatin1String("switch"))
            return f.unit->settingValue(xfm, Unit::XfmrInstalled).toString();
        return f.store.settingValue(target == QLatin1String("flag") ? int(S::CheckTSCalibration) : message).toString();
    };
    const auto write = [&](const QString &value) {
        if (target == QLatin1String("switch"))
            f.store.setValue(f.group(xfm, Unit::XfmrInstalled), Unit::settingKey(Unit::XfmrInstalled), value);
        else if (target == QLatin1String("flag"))
            f.store.setSettingValue(S::CheckTSCalibration, value == QLatin1String("true"));
        else
            f.store.setSettingValue(message, value);
    };
    const auto as = [&](int role, const std::function<void()> &act) {
        f.shell->role = role < 0 ? Role::ObserverRole : Role(role);
        if (role < 0) {
            const Pelmora::ISettings::OwnWrites own(f.store);
            act();
        } else {
            act();
        }
    };
    QString held = QStringLiteral("false");
    QString other = QStringLiteral("true");
    if (target == QLatin1String("switch")) {
        held = QStringLiteral("Yes");
        other = QStringLiteral("No");
    } else if (target == QLatin1String("contact")) {
        held = QStringLiteral("Door");
        other = QStringLiteral("Gate");
    }
    as(-1, [&] { write(held); });
    QCOMPARE(read(), held);
    const QString written = unchanged ? held : other;

    f.store.setUseSettingsCache(true);
    as(maker, [&] { write(written); });
    if (again >= 0)
        as(again, [&] { write(written); });
    QString before = held;
    if (unchanged) {
        // The store moves past the cache, as the program's own write.
        f.store.setUseSettingsCacheFlag(false);
        as(-1, [&] { write(other); });
        QCOMPARE(read(), other);
        f.store.setUseSettingsCacheFlag(true);
        before = other;
    }
    as(flusher, [&] { f.store.flushCache(); });
    f.store.setUseSettingsCache(false);
    QCOMPARE(read(), lands ? written : before);
}

QTEST_MAIN(tst_SettingGate)
#include "tst_settinggate.moc"
