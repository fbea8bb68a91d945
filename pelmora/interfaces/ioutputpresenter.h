#pragma once

#include "ipresenter.h"

namespace Pelmora {

// Presenter of the output current and voltage waveform screen.
class PELMORA_EXPORT IOutputPresenter : public IPresenter
{
    Q_OBJECT
public:
    IOutputPresenter();
    ~IOutputPresenter() override;
};

} // namespace Pelmora
