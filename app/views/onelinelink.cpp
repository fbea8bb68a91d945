/*
 * Gives typed access to a presenter whose properties, signals and invokable methods are looked up
 * by name at run time. The property getters share read(), which returns an invalid QVariant once
 * the tracked presenter is gone, and the conversions turn that into an empty map or list.
 */
#include "onelinelink.h"

#include "logging.h"

#include <ionelinepresenter.h>

#include <QByteArray>
#include <QObject>

namespace App {

OneLineLink::OneLineLink(Pelmora::IOneLinePresenter *presenter)
    : m_presenter(presenter)
{
}

QVariant OneLineLink::read(const char *property) const
{
    return m_presenter ? m_presenter->property(property) : QVariant();
}

int OneLineLink::selectedBoardId() const
{
    // toInt() on an invalid variant gives 0, which could pass for a board id, so a missing value
    // is mapped to -1 here.
    const QVariant board = read("selectedBoardId");
    return board.isValid() ? board.toInt() : -1;
}

QVariantMap OneLineLink::selectedItem() const
{
    return read("selectedItem").toMap();
}

QVariantList OneLineLink::xfmrList() const
{
    return read("xfmrList").toList();
}

QVariantList OneLineLink::panelList() const
{
    return read("panelList").toList();
}

QVariantList OneLineLink::subfeedList() const
{
    return read("subfeedList").toList();
}

QString OneLineLink::panelName(int board) const
{
    QString name;
    if (m_presenter) {
        // The direct call fills the name before returning; if the method can't be invoked, the
        // name stays empty.
        QMetaObject::invokeMethod(m_presenter.data(), "getPanelName", Qt::DirectConnection,
                                  Q_RETURN_ARG(QString, name), Q_ARG(int, board));
    }
    return name;
}

QMetaObject::Connection OneLineLink::connect(const char *signal, QObject *receiver, const char *slot) const
{
    if (!m_presenter)
        return {};
    const QByteArray signature = QByteArray(signal) + "()";
    // indexOfSignal() compares full signatures, so "selectedBoardIdChanged" is looked up as
    // "selectedBoardIdChanged()".
    if (m_presenter->metaObject()->indexOfSignal(signature.constData()) < 0) {
        qCWarning(lcViews) << "the one-line presenter has no signal" << signature;
        return {};
    }
    // The SIGNAL() form of the signature.
    const QByteArray coded = QByteArray::number(QSIGNAL_CODE) + signature;
    return QObject::connect(m_presenter.data(), coded.constData(), receiver, slot);
}

} // namespace App
