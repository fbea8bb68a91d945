#include "placeholderpresenters.h"

#include <settings.h>

namespace App {

PlaceholderGettingStartedWizardPresenter::PlaceholderGettingStartedWizardPresenter(Settings *settings)
    : IGettingStartedWizardPresenter(*settings)
{
}

} // namespace App
