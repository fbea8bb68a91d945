#pragma once

// The boards' multiplexed value frames (message class 4): each decoder
// writes one frame's numbers into the board and breaker objects of the
// current data model and turns its event bits into alarms. A frame of a
// board that is not enabled, of a board or breaker without an object, or
// with a multiplexer out of range is ignored. GUI thread only.

class CanMessage;

namespace Model {

// Service 4 from node 4: transformer `transformer` (0) and both inputs.
int decodeInputXfmValues(const CanMessage &frame, int transformer);
// Services 8 (side A) and 12 (side B) from nodes 24..29; panel 0..11 is
// board panel + 5.
int decodePbmBoardValues(const CanMessage &frame, int panel);
// Services 9 (side A) and 13 (side B): one branch breaker of the panel.
int decodePbmBreakerValuesA(const CanMessage &frame, int panel);
int decodePbmBreakerValuesB(const CanMessage &frame, int panel);
// Services 16 and 17 from node 32 + k: subfeed module k (0..5), and one of
// its subfeed breakers.
int decodeSfmValues(const CanMessage &frame, int k);
int decodeSfmBreakerValues(const CanMessage &frame, int k);

// Decimals shown for a current divided by `scale`: 10 gives 1, 100 gives 2,
// 1000 gives 3, anything else 0.
int formatDigitsForScale(int scale);

} // namespace Model
