#include "configureunitcalls.h"

#include "settingslogging.h"

#include <iconfigureunitpresenter.h>

#include <QMetaMethod>

#include <array>

namespace App {

namespace {

// An int argument or result also fits a parameter of an enumeration type,
// whether or not that enumeration is known to the meta-type system.
bool fits(int declared, int wanted)
{
    if (declared == wanted)
        return true;
    if (wanted != QMetaType::Int)
        return false;
    return declared == QMetaType::UnknownType || (QMetaType::typeFlags(declared) & QMetaType::IsEnumeration);
}

constexpr int maxArguments = 10;

} // namespace

ConfigureUnitCalls::ConfigureUnitCalls(Pelmora::IConfigureUnitPresenter *presenter)
    : m_presenter(presenter)
{
}

void ConfigureUnitCalls::setPresenter(Pelmora::IConfigureUnitPresenter *presenter)
{
    if (presenter == m_presenter)
        return;
    m_presenter = presenter;
    m_methods.clear();
    m_warned.clear();
}

int ConfigureUnitCalls::methodIndex(const char *name, int argumentCount, const int *argumentTypes,
                                    int returnType, bool warn) const
{
    QByteArray key = QByteArray(name) + '(';
    for (int i = 0; i < argumentCount; ++i)
        key += QByteArray::number(argumentTypes[i]) + ',';
    key += ')' + QByteArray::number(returnType);

    auto cached = m_methods.constFind(key);
    if (cached == m_methods.cend()) {
        int found = -1;
        const QMetaObject *meta = m_presenter->metaObject();
        // From the most derived class down, so that a subclass's member wins.
        for (int i = meta->methodCount() - 1; i >= 0 && found < 0; --i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
                continue;
            if (method.parameterCount() != argumentCount || method.name() != name)
                continue;
            if (!fits(method.returnType(), returnType))
                continue;
            bool all = true;
            for (int p = 0; p < argumentCount && all; ++p)
                all = fits(method.parameterType(p), argumentTypes[p]);
            if (all)
                found = i;
        }
        cached = m_methods.insert(key, found);
    }

    if (*cached < 0 && warn && !m_warned.contains(key)) {
        m_warned.insert(key);
        qCWarning(lcSettings) << "the unit configuration presenter" << m_presenter->metaObject()->className()
                              << "has no invokable" << name << "taking" << argumentCount << "arguments";
    }
    return *cached;
}

bool ConfigureUnitCalls::invoke(const char *name, void *result, int returnType, int argumentCount,
                                const int *argumentTypes, const void *const *arguments, bool warn) const
{
    if (m_presenter.isNull() || argumentCount > maxArguments)
        return false;
    const int index = methodIndex(name, argumentCount, argumentTypes, returnType, warn);
    if (index < 0)
        return false;

    const QMetaMethod method = m_presenter->metaObject()->method(index);
    std::array<QGenericArgument, maxArguments> args;
    for (int i = 0; i < argumentCount; ++i)
        args[size_t(i)] = QGenericArgument(QMetaType::typeName(argumentTypes[i]), arguments[i]);
    const QGenericReturnArgument ret = result ? QGenericReturnArgument(method.typeName(), result)
                                              : QGenericReturnArgument();
    return method.invoke(m_presenter.data(), Qt::DirectConnection, ret, args[0], args[1], args[2], args[3],
                         args[4], args[5], args[6], args[7], args[8], args[9]);
}

QVariant ConfigureUnitCalls::settingValue(int board, int setting) const
{
    QVariant value;
    call(true, "settingValue", &value, board, setting);
    return value;
}

QVariant ConfigureUnitCalls::defaultValue(int board, int setting) const
{
    QVariant value;
    call(true, "defaultValue", &value, board, setting);
    return value;
}

void ConfigureUnitCalls::setSettingValue(int board, int setting, const QVariant &value) const
{
    callVoid("setSettingValue", board, setting, value);
}

bool ConfigureUnitCalls::validate(int board, const QVariantList &changedVals, bool import, bool forceAll) const
{
    bool valid = false;
    call(true, "validate", &valid, board, changedVals, import, forceAll);
    return valid;
}

QString ConfigureUnitCalls::lastValidationResults(int board) const
{
    QString text;
    call(true, "lastValidationResults", &text, board);
    return text;
}

void ConfigureUnitCalls::saveComplete(int board, bool import) const
{
    callVoid("saveComplete", board, import);
}

bool ConfigureUnitCalls::isPanelBoard(int board) const
{
    bool panel = false;
    call(true, "isPanelBoard", &panel, board);
    return panel;
}

int ConfigureUnitCalls::getBreakerSettingOffset(int board, int slot) const
{
    int offset = -1;
    call(true, "getBreakerSettingOffset", &offset, board, slot);
    return offset;
}

QString ConfigureUnitCalls::settingKey(int setting) const
{
    QString key;
    call(true, "settingKey", &key, setting);
    return key;
}

QString ConfigureUnitCalls::settingInstancePath(int setting) const
{
    QString path;
    call(true, "settingInstancePath", &path, setting);
    return path;
}

QStringList ConfigureUnitCalls::optionsForSelectedBoard(int setting) const
{
    QStringList options;
    call(true, "optionsForSelectedBoard", &options, setting);
    return options;
}

int ConfigureUnitCalls::optionForValue(int setting, const QVariant &value, const QVariantList &changedVals) const
{
    int option = -1;
    if (call(false, "optionForValue", &option, setting, value, changedVals))
        return option;
    return m_presenter ? m_presenter->optionForValue(setting, value) : -1;
}

QVariant ConfigureUnitCalls::valueForOption(int setting, int optionIndex, const QVariantList &changedVals) const
{
    QVariant value;
    if (call(false, "valueForOption", &value, setting, optionIndex, changedVals))
        return value;
    return m_presenter ? m_presenter->valueForOption(setting, optionIndex) : QVariant();
}

bool ConfigureUnitCalls::readOnly(int setting, const QVariantList &changedVals) const
{
    bool readOnly = false;
    if (call(false, "readOnly", &readOnly, setting, changedVals))
        return readOnly;
    return m_presenter ? m_presenter->readOnly(setting) : false;
}

QString ConfigureUnitCalls::group(int board, int setting) const
{
    return QLatin1String(unitBoardName(board)) + settingInstancePath(setting);
}

bool ConfigureUnitCalls::isEnabledInConfiguration(int board) const
{
    return optionForValue(UnitSetting::Enabled, settingValue(board, UnitSetting::Enabled)) != 0;
}

} // namespace App
