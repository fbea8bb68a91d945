/*
 * Declares the waveform screen's contract: an image URL that views read again on
 * currentVoltageGraphImageChanged, a list of export formats that is constant for bindings, and an
 * export slot that reports success as a bool. Derived presenters implement all three.
 */
#pragma once

#include "ipresenter.h"

#include <QStringList>
#include <QUrl>

namespace Pelmora {

// Presenter of the output current and voltage waveform screen.
class PELMORA_EXPORT IOutputPresenter : public IPresenter
{
    Q_OBJECT
    Q_PROPERTY(QUrl currentVoltageGraphImage READ currentVoltageGraphImage NOTIFY currentVoltageGraphImageChanged)
    Q_PROPERTY(QStringList exportFormats READ exportFormats CONSTANT)
public:
    IOutputPresenter();
    ~IOutputPresenter() override;

    virtual QUrl currentVoltageGraphImage() = 0;
    virtual QStringList exportFormats() = 0;

public Q_SLOTS:
    virtual bool exportFile(const QString &fileName, const QString &destination, const QString &format) = 0;

Q_SIGNALS:
    void currentVoltageGraphImageChanged();
};

} // namespace Pelmora
