#pragma once

// Prepares every test engine of the QML test support as the program's
// library initialisation does, so that QML reaches the painted scene items
// as "OneLineSceneCpp", "PowerLineCpp" and "DischargeGraphSceneCpp" in
// "Pelmora" 1.0.
void useSceneTypes();
