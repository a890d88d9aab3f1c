// The entries of the message table that the test set shows besides those of the machine (machine/Teated.h).
#pragma once

#include "core/machine/Teated.h"

namespace lindar {

inline constexpr int kMsgTestsUnintelligible = 40;  // "Osa teste sisestavate testide\rhulgast on arusaamatud!"
inline constexpr int kMsgNoRoomForTests = 41;       // "Osa teste sisestavate\rtestide hulgast jäi ruumi\r..."
inline constexpr int kMsgTestsUnfit = 42;           // "Testide hulgas oli ülesandetüübile\rmitte vastavaid teste!"
inline constexpr int kMsgTestsRepeated = 43;        // "Testide hulgas leidus korduvaid teste!"
inline constexpr int kMsgOtherTaskType = 44;        // "Testid on masinale mitte\rvastava ülesandetüübi jaoks!..."
inline constexpr int kMsgOtherAlphabetLength = 45;  // "Testid on mõeldud testsuguse\rtähestiku pikkusega..."
inline constexpr int kMsgTestUnfit = 46;            // "Test on ülesandetüübile mitte vastav!"
inline constexpr int kMsgTestPresent = 47;          // "Antud test on juba testide hulgas kohal nr.%u !"
inline constexpr int kMsgUnknownTaskType = 48;      // "Testid on tundmatu ülesandetüübi jaoks!"
inline constexpr int kMsgFileTooLong = 49;          // "Fail on liiga pikk!"
inline constexpr int kMsgSetFull = 50;              // "Testide hulka ei mahu üle 99 testi!"

}  // namespace lindar
