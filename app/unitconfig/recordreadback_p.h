#pragma once

// Reading a device record back into a board's settings: each field is
// compared with the stored setting in the field's own terms and written
// straight into the store where they differ. Private to the unit
// configuration.

#include "configureunitpresenter.h"

#include "logging.h"
#include "recordfields_p.h"
#include <unitregions.h>

#include <isettings.h>

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace App {
namespace RecordFields {

class ReadBack
{
public:
    using Board = ConfigureUnitPresenter::UnitBoards;

    ReadBack(ConfigureUnitPresenter &presenter, Pelmora::ISettings &settings, Board board)
        : m_presenter(presenter)
        , m_settings(settings)
        , m_board(board)
    {
    }

    QVariant stored(int setting) const { return m_presenter.settingValue(m_board, setting); }
    int storedOption(int setting) const
    {
        return m_presenter.optionForValueBoard(m_board, setting, stored(setting));
    }

    void store(int setting, const QVariant &value)
    {
        const SettingIndex::Table &index = SettingIndex::Table::instance();
        m_settings.setValue(index.group(m_board, setting), index.key(setting), value);
    }

    // The option text of `option`; invalid, with a warning, when the record
    // names none of the setting's options.
    QVariant optionText(int setting, int option)
    {
        const QVariant text = m_presenter.valueForOption(m_board, setting, option);
        if (text.toString().isEmpty()) {
            qCWarning(lcUnitConfig).nospace() << "a record of board " << int(m_board) << " holds " << option
                                              << " for setting " << setting << ", which names no option";
            return {};
        }
        return text;
    }

    void option(int setting, int field)
    {
        if (storedOption(setting) == field)
            return;
        const QVariant text = optionText(setting, field);
        if (text.isValid())
            store(setting, text);
    }

    void flag(int setting, bool on) { option(setting, on ? 1 : 0); }

    void integer(int setting, int field)
    {
        if (RecordFields::wholeNumber(stored(setting)) != field)
            store(setting, field);
    }

    // A text field, also when it is empty.
    void text(int setting, const QByteArray &utf8)
    {
        const QString field = QString::fromUtf8(utf8);
        if (stored(setting).toString() != field)
            store(setting, field);
    }

    // A CT byte: compared as the option index of the stored text, written
    // as the text the byte names (NONE for the unused CT).
    void ct(int setting, int byte)
    {
        if (storedOption(setting) == byte)
            return;
        const QVariant text = m_presenter.ctValueToOption(m_board, setting, byte);
        if (text.toString().isEmpty()) {
            qCWarning(lcUnitConfig).nospace() << "a record of board " << int(m_board) << " names CT " << byte
                                              << " for setting " << setting << ", which is none of its CTs";
            return;
        }
        store(setting, text);
    }

private:
    ConfigureUnitPresenter &m_presenter;
    Pelmora::ISettings &m_settings;
    Board m_board;
};

// A list of `size` pending changes, all invalid.
inline QVariantList noChanges(int size)
{
    QVariantList list;
    list.reserve(size);
    for (int i = 0; i < size; ++i)
        list.append(QVariant());
    return list;
}

} // namespace RecordFields
} // namespace App
