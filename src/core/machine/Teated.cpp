// The message table, written once as UTF-8 and held in code page 1257.
#include "core/machine/Teated.h"

#include <cstddef>
#include <mutex>
#include <string_view>

#include "core/platform/FileIO.h"
#include "core/text/Cp1257.h"

namespace lindar {

namespace {

// clang-format off
constexpr std::array<std::string_view, kMessageCount> kUtf8 = {
    /*  0 */ "{*** Millistel asjaoludel masin peatus ***}",
    /*  1 */ " töötades alates ajamomendist %u pea jõudmiseni kohale %u .",
    /*  2 */ " töötades ajamomendist %u alates, ilma et pea oleks jõudnud kohale %u .",
    /*  3 */ " ajamomendini %u jõudmisel.",
    /*  4 */ " enne ajamomendini %u jõudmist.",
    /*  5 */ " töötades alates ajamomendist %u seisundisse %s%u jõudmiseni.",
    /*  6 */ " töötades ajamomendist %u alates, ilma seisundisse %s%u jõudmata.",
    /*  7 */ " töötades alates ajamomendist %u käsuni (%s%u,'%s') jõudmiseni.",
    /*  8 */ " töötades ajamomendist %u alates, ilma käsuni (%s%u,'%s') jõudmata.",
    /*  9 */ " töötades alates ajamomendist %u linti muutva käsuni.",
    /* 10 */ " töötades ajamomendist %u alates, ilma linti muutva käsuni jõudmata.",
    /* 11 */ " pimesi töötamise järel.",
    /* 12 */ "{*** Masina peatumise põhjus ***}",
    /* 13 */ "Jõuti passiivsesse seisundisse",
    /* 14 */ "Pea liikus lindilt välja",
    /* 15 */ "Jõuti tühja lahtrisse",
    /* 16 */ "Jõuti poolikusse lahtrisse",
    /* 17 */ "Saavutas ajapiiri %u",
    /* 18 */ "{*** Kommentaar masina töö lõppemise puhul ***}",
    /* 19 */ "Pea liikus Lindilt välja!",
    /* 20 */ "Masin ei lõpetanud arvutust ettenähtud aja jooksul!",
    /* 21 */ "Test ei tohi olla tühi!",
    /* 22 */ "Õiget vastust sisaldava konfiguratsiooni lint ei tohi olla tühi!",
    /* 23 */ "Algkonfiguratsiooni lint ei tohi olla tühi!",
    /* 24 */ "Testis pole ette nähtud algandmete säilimist!",
    /* 25 */ "Test ei ole kooskõlas ülesandetüübi kirjeldusega!",
    /* 26 */ "Õiget vastust sisaldava konfiguratsiooni lint on lubamatul kujul!",
    /* 27 */ "Algkonfiguratsiooni lint on lubamatul kujul!",
    /* 28 */ "Masinale ette antaval lindil peaks olema kujutatud %u arvu!",
    /* 29 */ "Testis ei asetse pead kooskõlas ülesandetüübi kirjeldusega!",
    /* 30 */ "Õiget vastust sisaldava konfiguratsioonil asetseb pea vales kohas!",
    /* 31 */ "Algkonfiguratsioonil asetseb pea vales kohas!",
    /* 32 */ "Lint ei tohi olla tühi!",
    /* 33 */ "Puudub vastus!",
    /* 34 */ "Lõppkonfiguratsiooni lint erineb testis etteantust!",
    /* 35 */ "Masin ei ole säilitanud argumendid!",
    /* 36 */ "Vastus peaks olema %u, mitte %u !",
    /* 37 */ "Pea peaks testi järgi asetsema teises kohas!",
    /* 38 */ "Vivuriz orado läbis testi edukalt!",
    /* 39 */ "{*** Testide hulka puudutavad teated ***}",
    /* 40 */ "Osa teste sisestavate testide\rhulgast on arusaamatud!",
    /* 41 */ "Osa teste sisestavate\rtestide hulgast jäi ruumi\rpuuduse tõttu sisestamata!",
    /* 42 */ "Testide hulgas oli ülesandetüübile\rmitte vastavaid teste!",
    /* 43 */ "Testide hulgas leidus korduvaid teste!",
    /* 44 */ "Testid on masinale mitte\rvastava ülesandetüübi jaoks!\rLoo antud masinale uus T.H.",
    /* 45 */ "Testid on mõeldud testsuguse\rtähestiku pikkusega masinate testimiseks!",
    /* 46 */ "Test on ülesandetüübile mitte vastav!",
    /* 47 */ "Antud test on juba testide hulgas kohal nr.%u !",
    /* 48 */ "Testid on tundmatu ülesandetüübi jaoks!",
    /* 49 */ "Fail on liiga pikk!",
    /* 50 */ "Testide hulka ei mahu üle 99 testi!",
    /* 51 */ "{*** Muud teated ***}",
    /* 52 */ "Faili ei õnnestunud avada!",
    /* 53 */ "Antud nimega faili ei õnnestu salvestada!",
    /* 54 */ "Sisestatav osatabel on valel kujul!",
    /* 55 */ "Sobimatu masinatüüp!",
    /* 56 */ "Tühik+tähestik sisaldab keelatud märke!",
    /* 57 */ "Tühik+tähestik kõik märgid peavad olema erinevad!",
    /* 58 */ "Tähiseid peab olema täpselt 4!",
    /* 59 */ "Kõik tähised peavad olema tähed!",
    /* 60 */ "Kõik liikumistähised peavad olema erinevad!",
    /* 61 */ "Antud arvude korteezi lindil kujutamiseks\rkuluks rohkem kui 1000 sümbolit!",
    /* 62 */ "Ülesandetüübile sobimatu tähestik!",
    /* 63 */ "Puudu on arvutatava funktsiooni väärtus!",
    /* 64 */ "Kas soovite olemasoleva %s ülekirjutada?",
    /* 65 */ "Masin salvestatud!",
    /* 66 */ "Testide hulk salvestatud!",
};
// clang-format on

// Each entry is converted when it is first asked for: a short run shows one or two of them.
struct LazyTable {
    // Converted text in code page 1257, filled entry by entry. An entry nobody has asked for yet
    // is an empty string, so callers must go through Message() or MessageTable() and not read this
    // array directly.
    std::array<std::string, kMessageCount> Entries;
    // One flag per entry, so converting one message neither waits for nor triggers another. A
    // once_flag can be neither copied nor moved, which ties the whole table to one place and makes
    // Table() hand out a reference.
    std::array<std::once_flag, kMessageCount> Converted;
};

LazyTable& Table() {
    // Built on the first call rather than at program start, so a message can be requested even
    // while other globals are being initialised. C++ guarantees that concurrent first calls
    // construct it only once.
    static LazyTable table;
    return table;
}

}  // namespace

const std::string& Message(int index) {
    // A negative index wraps to a huge unsigned value, so the single upper-bound check below
    // rejects -1 just as it rejects 67.
    const auto i = static_cast<std::size_t>(index);
    LazyTable& table = Table();
    // at() is the only range check. It throws before call_once starts, so the unchecked [i]
    // accesses here and below rely on it staying in this expression. Threads asking for the same
    // entry wait until its conversion is finished. If the conversion throws, the flag stays unset
    // and the next request tries again.
    std::call_once(table.Converted.at(i), [&table, i] { table.Entries[i] = Cp(kUtf8[i]); });
    // The entry is not written again after its conversion, so the reference stays valid and
    // unchanged for as long as the static table lives.
    return table.Entries[i];
}

const std::array<std::string, kMessageCount>& MessageTable() {
    // The returned reference is ignored; the call is made for its side effect of converting the
    // entry. Without this pass the caller would see empty strings for messages not shown so far.
    for (int i = 0; i < kMessageCount; ++i) Message(i);
    return Table().Entries;
}

std::string MessageWithFileError(int index, int error) {
    // Errno 0 means there is no reason to add. The text is returned by value, so the caller may
    // change it without touching the table.
    if (error == 0) return Message(index);
    // FileErrorReason gives UTF-8 while the entry is already in code page 1257, so the reason must
    // be converted before joining or the result would mix two encodings. Entry 52 with ENOSPC
    // gives "Faili ei õnnestunud avada!", a CR, then "Kettal pole ruumi". Placeholders such as %s
    // in an entry are left unfilled.
    return Message(index) + "\r" + Cp(FileErrorReason(error));
}

}  // namespace lindar
