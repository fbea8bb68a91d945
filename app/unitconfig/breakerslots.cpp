// The slots of a panel board's branch breakers: no enabled breaker takes a
// slot another enabled breaker holds, whichever writer places it.

#include "configureunitpresenter.h"

#include "recordfields_p.h"
#include <unitregions.h>
#include <unittext.h>

#include <QHash>
#include <QStringList>
#include <QVector>

#include <algorithm>

namespace App {

// Builds the list of changed values that slotClashes expects, where a value's place in the list is
// its setting number. Setting 3 gives four entries: three invalid variants, which stand for no
// change, and the value at index 3. A negative setting gives an empty list.
QVariantList ConfigureUnitPresenter::pendingValue(int setting, const QVariant &value)
{
    QVariantList list;
    if (setting < 0)
        return list;
    list.reserve(setting + 1);
    while (list.size() < setting)
        list.append(QVariant());
    list.append(value);
    return list;
}

// Walks the breakers in block order and notes in holder the first one to take each slot; a later
// breaker that reaches a noted slot clashes with its holder. Pending values are read in place of
// the stored ones. The result is empty when nothing clashes, and each message starts with two line
// breaks.
QString ConfigureUnitPresenter::slotClashes(UnitBoards board, const QVariantList &changedVals) const
{
    if (!BoardIndex::isPbm(board))
        return {};
    const RecordFields::Effective effective(*this, board, changedVals);
    // A new layout moves every breaker.
    const bool layoutPending = effective.pending(PanelBoardLayout);
    // Side by side, the poles of one breaker lie two slots apart: three poles from slot 1 take 1,
    // 3 and 5, and in another layout 1, 2 and 3.
    const int step = effective.option(PanelBoardLayout) == PBSideBySide ? 2 : 1;
    const int slots = numBreakers(1);

    struct Placed
    {
        int offset;
        int first;
        bool moved;
    };
    QVector<Placed> placed;
    QHash<int, int> holder; // slot -> index into placed
    QStringList clashes;
    for (int block = 1; block <= slots; ++block) {
        const int o = getBreakerSettingOffset(board, block);
        if (effective.option(o + BreakerEnabled) == 0)
            continue;
        // A breaker counts as moved when a pending value can change the slots it takes. A pending
        // label alone does not.
        const Placed breaker{o, effective.integer(o + BreakerSlot),
                             layoutPending || effective.pending(o + BreakerEnabled)
                                     || effective.pending(o + BreakerNumPoles) || effective.pending(o + BreakerSlot)};
        // A pole count below 1 is read as 1, so an enabled breaker still takes its first slot.
        const int poles = std::max(effective.integer(o + BreakerNumPoles), 1);
        const int index = placed.size();
        placed.append(breaker);
        int clashedWith = -1;
        for (int pole = 0; pole < poles; ++pole) {
            const int slot = breaker.first + step * pole;
            // Slots only rise from pole to pole, so once past the last slot no further pole can
            // fit.
            if (slot < 1 || slot > slots)
                break;
            const auto taken = holder.constFind(slot);
            if (taken == holder.cend()) {
                holder.insert(slot, index);
                continue;
            }
            const Placed &other = placed.at(taken.value());
            // One message for each pair; a clash that no pending value
            // makes is the stored state's, which this change leaves as it is.
            if (taken.value() == clashedWith || !(breaker.moved || other.moved))
                continue;
            clashedWith = taken.value();
            // The one whose place is pending takes the slot; when both are,
            // the one whose poles reach into the other's.
            const bool breakerTakes = breaker.moved != other.moved ? breaker.moved : slot != breaker.first;
            const Placed &mover = breakerTakes ? breaker : other;
            const Placed &holding = breakerTakes ? other : breaker;
            clashes << unitConfigText("\n\n%1 - %2 on slot %3 takes slot %4, which %5 on slot %6 holds.")
                               .arg(effective.text(BoardName), effective.text(mover.offset + BreakerLabel),
                                    QString::number(mover.first), QString::number(slot),
                                    effective.text(holding.offset + BreakerLabel), QString::number(holding.first));
        }
    }
    return clashes.join(QString());
}

// Accepts board/setting, or board/breaker group/number/setting for a single breaker. A path that
// fits neither form gives an empty text, which means only that no slot clash was found.
QString ConfigureUnitPresenter::valueRefusal(const QString &path, const QVariant &value) const
{
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() != 2 && parts.size() != 4)
        return {};
    const UnitBoards board = boardFromGroup(parts.first());
    if (!BoardIndex::isPbm(board))
        return {};
    bool known = false;
    const int member = m_settingEnum.keyToValue(parts.last().toLatin1().constData(), &known);
    if (!known)
        return {};
    int setting = member;
    if (parts.size() == 4) {
        bool number = false;
        const int n = parts.at(2).toInt(&number);
        if (parts.at(1) != QLatin1String(breakerGroupKeys[1]) || !number || n < 0 || n >= numBreakers(1))
            return {};
        // The number in the path counts from 0 and the blocks from 1, so breaker 0 of the path is
        // block 1.
        setting = getBreakerSettingOffset(board, n + 1) + member;
    }
    if (!isSlotSetting(board, setting))
        return {};
    // Trimming drops the line breaks that lead the first message; those between messages stay.
    return slotClashes(board, pendingValue(setting, value)).trimmed();
}

} // namespace App
