// The program's message table: every constant message, in five sections, in code page 1257.
//
//   entries   section
//   0 .. 11   circumstances in which the machine stopped (finish a stop report)
//   12 .. 17  why the machine stopped
//   18 .. 38  comments on the end of a run: test verdicts and test checks
//   39 .. 50  messages about test sets
//   51 .. 66  other messages
//
// Each section starts with a header entry "{*** title ***}". Entries hold at most 81 characters; a CR
// breaks the line in a message box; "%u" stands for a number, "%s" for a symbol or a state letter and
// "%s%u" for a state (letter and number). Code refers to the entries by name (MessageId).
#pragma once

#include <array>
#include <string>

namespace lindar {

inline constexpr int kMessageCount = 67;
inline constexpr std::size_t kMessageCapacity = 81;

// The whole table, code page 1257.
const std::array<std::string, kMessageCount>& MessageTable();

// One entry, code page 1257; index 0 .. 66 (std::out_of_range otherwise).
const std::string& Message(int index);

// The entries code shows by name, in table order. ORDER MSG: the table in Teated.cpp; entries 0, 12, 18, 39
// and 51 are the section headers.
enum MessageId : int {
    // Circumstances, appended to a stop text: reached / missed.
    kMsgAtHeadPlace = 1,       // " töötades alates ajamomendist %u pea jõudmiseni kohale %u ."
    kMsgNotAtHeadPlace = 2,    // " töötades ajamomendist %u alates, ilma et pea oleks jõudnud kohale %u ."
    kMsgAtTimeMoment = 3,      // " ajamomendini %u jõudmisel."
    kMsgBeforeTimeMoment = 4,  // " enne ajamomendini %u jõudmist."
    kMsgAtState = 5,           // " töötades alates ajamomendist %u seisundisse %s%u jõudmiseni."
    kMsgNotAtState = 6,        // " töötades ajamomendist %u alates, ilma seisundisse %s%u jõudmata."
    kMsgAtCommand = 7,         // " töötades alates ajamomendist %u käsuni (%s%u,'%s') jõudmiseni."
    kMsgNotAtCommand = 8,      // " töötades ajamomendist %u alates, ilma käsuni (%s%u,'%s') jõudmata."
    kMsgAtTapeChange = 9,      // " töötades alates ajamomendist %u linti muutva käsuni."
    kMsgNotAtTapeChange = 10,  // " töötades ajamomendist %u alates, ilma linti muutva käsuni jõudmata."
    kMsgBlind = 11,            // " pimesi töötamise järel."
    // Stop texts.
    kMsgPassiveState = 13,      // "Jõuti passiivsesse seisundisse"
    kMsgHeadOffTape = 14,       // "Pea liikus lindilt välja"
    kMsgEmptyCell = 15,         // "Jõuti tühja lahtrisse"
    kMsgHalfFilledCell = 16,    // "Jõuti poolikusse lahtrisse"
    kMsgTimeLimitReached = 17,  // "Saavutas ajapiiri %u"
    // Comments: verdicts and the checks of a test.
    kMsgHeadOffTapeComment = 19,      // "Pea liikus Lindilt välja!"
    kMsgDidNotFinish = 20,            // "Masin ei lõpetanud arvutust ettenähtud aja jooksul!"
    kMsgTestEmpty = 21,               // "Test ei tohi olla tühi!"
    kMsgAnswerTapeEmpty = 22,         // "Õiget vastust sisaldava konfiguratsiooni lint ei tohi olla tühi!"
    kMsgInitialTapeEmpty = 23,        // "Algkonfiguratsiooni lint ei tohi olla tühi!"
    kMsgArgumentsNotKeptByTest = 24,  // "Testis pole ette nähtud algandmete säilimist!"
    kMsgTestNotOfTaskType = 25,       // "Test ei ole kooskõlas ülesandetüübi kirjeldusega!"
    kMsgAnswerTapeMalformed = 26,     // "Õiget vastust sisaldava konfiguratsiooni lint on lubamatul kujul!"
    kMsgInitialTapeMalformed = 27,    // "Algkonfiguratsiooni lint on lubamatul kujul!"
    kMsgArgumentCount = 28,           // "Masinale ette antaval lindil peaks olema kujutatud %u arvu!"
    kMsgHeadsMisplaced = 29,          // "Testis ei asetse pead kooskõlas ülesandetüübi kirjeldusega!"
    kMsgAnswerHeadMisplaced = 30,     // "Õiget vastust sisaldava konfiguratsioonil asetseb pea vales kohas!"
    kMsgInitialHeadMisplaced = 31,    // "Algkonfiguratsioonil asetseb pea vales kohas!"
    kMsgFinalTapeEmpty = 32,          // "Lint ei tohi olla tühi!"
    kMsgNoAnswer = 33,                // "Puudub vastus!"
    kMsgFinalTapeDiffers = 34,        // "Lõppkonfiguratsiooni lint erineb testis etteantust!"
    kMsgArgumentsNotKept = 35,        // "Masin ei ole säilitanud argumendid!"
    kMsgWrongValue = 36,              // "Vastus peaks olema %u, mitte %u !"
    kMsgHeadElsewhere = 37,           // "Pea peaks testi järgi asetsema teises kohas!"
    kMsgSuccess = 38,                 // "Vivuriz orado läbis testi edukalt!"
    // Test sets.
    kMsgTestsUnintelligible = 40,  // "Osa teste sisestavate testide\rhulgast on arusaamatud!"
    kMsgNoRoomForTests = 41,       // "Osa teste sisestavate\rtestide hulgast jäi ruumi\r..."
    kMsgTestsUnfit = 42,           // "Testide hulgas oli ülesandetüübile\rmitte vastavaid teste!"
    kMsgTestsRepeated = 43,        // "Testide hulgas leidus korduvaid teste!"
    kMsgOtherTaskType = 44,        // "Testid on masinale mitte\rvastava ülesandetüübi jaoks!..."
    kMsgOtherAlphabetLength = 45,  // "Testid on mõeldud testsuguse\rtähestiku pikkusega..."
    kMsgTestUnfit = 46,            // "Test on ülesandetüübile mitte vastav!"
    kMsgTestPresent = 47,          // "Antud test on juba testide hulgas kohal nr.%u !"
    kMsgUnknownTaskType = 48,      // "Testid on tundmatu ülesandetüübi jaoks!"
    kMsgFileTooLong = 49,          // "Fail on liiga pikk!"
    kMsgSetFull = 50,              // "Testide hulka ei mahu üle 99 testi!"
    // Other messages.
    kMsgFileOpenFailed = 52,      // "Faili ei õnnestunud avada!"
    kMsgFileSaveFailed = 53,      // "Antud nimega faili ei õnnestu salvestada!"
    kMsgBadBlock = 54,            // "Sisestatav osatabel on valel kujul!"
    kMsgBadMachineType = 55,      // "Sobimatu masinatüüp!"
    kMsgForbiddenSymbol = 56,     // "Tühik+tähestik sisaldab keelatud märke!"
    kMsgRepeatedSymbol = 57,      // "Tühik+tähestik kõik märgid peavad olema erinevad!"
    kMsgLetterCount = 58,         // "Tähiseid peab olema täpselt 4!"
    kMsgNotLetters = 59,          // "Kõik tähised peavad olema tähed!"
    kMsgMoveLettersEqual = 60,    // "Kõik liikumistähised peavad olema erinevad!"
    kMsgTupleTooLong = 61,        // "Antud arvude korteezi lindil kujutamiseks\rkuluks rohkem kui 1000 sümbolit!"
    kMsgUnsuitableAlphabet = 62,  // "Ülesandetüübile sobimatu tähestik!"
    kMsgValueMissing = 63,        // "Puudu on arvutatava funktsiooni väärtus!"
    kMsgOverwriteFile = 64,       // "Kas soovite olemasoleva %s ülekirjutada?"
    kMsgMachineSaved = 65,        // "Masin salvestatud!"
    kMsgTestSetSaved = 66,        // "Testide hulk salvestatud!"
};

// Entry `index` followed, on a second line, by the reason in Estonian of the failed file operation
// `error` (an errno value); the entry alone when `error` is 0.
std::string MessageWithFileError(int index, int error);

}  // namespace lindar
