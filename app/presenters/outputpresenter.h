#pragma once

#include "ioutputpresenter.h"

namespace App {

// The unit records no output waveforms: no graph, nothing to export.
class OutputPresenter : public Pelmora::IOutputPresenter
{
    Q_OBJECT
public:
    OutputPresenter();
    ~OutputPresenter() override;

    QUrl currentVoltageGraphImage() override;
    QStringList exportFormats() override;

public Q_SLOTS:
    // Writes nothing.
    bool exportFile(const QString &fileName, const QString &destination, const QString &format) override;
};

} // namespace App
