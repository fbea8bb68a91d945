#pragma once

// The bus message handlers the data model subscribes with its router: plain
// functions that reach the program through the current data model. Each
// runs on the dispatching (GUI) thread while the router holds its lock.

class CanMessage;

namespace Model {

// Bus health of a node (class 1, services 12 and 13), into the diagnostics
// presenter's table of the source node.
void handleCanHealthCounts(CanMessage *frame);
void handleCanHealthRates(CanMessage *frame);
// The options the HIB (node 3) reports, into the HIB settings.
void handleHibOptions(CanMessage *frame);
// A board asks for the contact configuration (class 3, service 9).
void handleContactConfigRequest(CanMessage *frame);
// Input contact states (class 4, service 5) as contact events.
void handleInputContacts(CanMessage *frame);
// Firmware update states of a board (class 1, service 11).
void handleFirmwareStates(CanMessage *frame);
// A board asks for the contact delays (class 8, services 19 and 20).
void handleContactDelayRequest1(CanMessage *frame);
void handleContactDelayRequest2(CanMessage *frame);
// Sends the first six (which 0) or last four (which 1) contact delays; 1
// when sent, 0 otherwise.
int sendContactDelayReply(int which);

// The value frames, handed to the board value decoders.
void handleInputXfmValues(CanMessage *frame);
void handlePbmBoardValuesA(CanMessage *frame);
void handlePbmBoardValuesB(CanMessage *frame);
void pbmBreakerHandlerA0(CanMessage *frame);
void pbmBreakerHandlerA1(CanMessage *frame);
void pbmBreakerHandlerA2(CanMessage *frame);
void pbmBreakerHandlerA3(CanMessage *frame);
void pbmBreakerHandlerA4(CanMessage *frame);
void pbmBreakerHandlerA5(CanMessage *frame);
void pbmBreakerHandlerB0(CanMessage *frame);
void pbmBreakerHandlerB1(CanMessage *frame);
void pbmBreakerHandlerB2(CanMessage *frame);
void pbmBreakerHandlerB3(CanMessage *frame);
void pbmBreakerHandlerB4(CanMessage *frame);
void pbmBreakerHandlerB5(CanMessage *frame);
void sfmHandler0(CanMessage *frame);
void sfmHandler1(CanMessage *frame);
void sfmHandler2(CanMessage *frame);
void sfmHandler3(CanMessage *frame);
void sfmHandler4(CanMessage *frame);
void sfmHandler5(CanMessage *frame);
void sfmBreakerHandler0(CanMessage *frame);
void sfmBreakerHandler1(CanMessage *frame);
void sfmBreakerHandler2(CanMessage *frame);
void sfmBreakerHandler3(CanMessage *frame);
void sfmBreakerHandler4(CanMessage *frame);
void sfmBreakerHandler5(CanMessage *frame);

} // namespace Model
