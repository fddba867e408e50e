#include "calc/dictionary.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "common/number_reading.h"
#include "platform/cp866.h"
#include "platform/text_file.h"

namespace {

template <class T>
T Clamped(std::int64_t v) {
    return static_cast<T>(
        std::clamp<std::int64_t>(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The squares are kept as 32-bit products, wrapping like the table's other
// integers; only a table without accepted lines can hold a value that wraps.
std::int32_t Square32(std::int32_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(v) * v));
}

void Inform(TProgramHost* host, std::string_view lead, const std::string& title) {
    if (!host) return;
    std::string text = "\x03";
    text += lead;
    text += title;
    host->InformationBox(text);
}

void CopyTemplate(const std::string& dictionaryFile) {
    WriteTextFile(dictionaryFile, [](TTextFile& out) {
        ReadTextFile(TWorkFiles::TemplateDictionary, [&out](TTextFile& in) {
            while (!out.Failed() && !in.Eof()) {
                const std::string line = in.ReadLn();
                if (in.Failed()) break;
                out.WriteLn(line);
            }
        });
    });
}

}  // namespace

void EnsureDictionary(const TWorkFiles& files, TProgramHost* host) {
    const bool exists = ProbeTextFile(files.DictionaryFile) == ioOK;
    if (exists) {
        Inform(host, "Откpываю словарь имеющихся шестеренок для станка : "_cp, files.MachineTitle);
        return;
    }
    Inform(host, "Создаю словарь имеющихся шестеренок для станка : "_cp, files.MachineTitle);
    CopyTemplate(files.DictionaryFile);
}

void LoadDictionary(TDictionaryLoad load, TGearTable& t, const TWorkFiles& files,
                    TProgramHost* host) {
    if (load == TDictionaryLoad::EnsureExists) EnsureDictionary(files, host);
    t.Entries.clear();

    if (t.Teeth.size() < 202) t.Teeth.resize(202, 0);

    t.Count = 0;
    ReadTextFile(files.DictionaryFile, [&t](TTextFile& f) {
        while (!f.Failed() && !f.Eof()) {
            ++t.Count;
            // Room for the slot after the last accepted one, where a rejected
            // tooth number stays.
            if (t.Teeth.size() < std::size_t(t.Count) + 2)
                t.Teeth.resize(std::size_t(t.Count) * 2 + 2, 0);
            const std::int32_t tooth = Clamped<std::int32_t>(ReadWhole(f));
            t.Teeth[std::size_t(t.Count)] = tooth;
            // A tooth number that is not a number only loses its line: the
            // quantity is still read, and the line rejected below.
            f.IOResult();
            const std::int16_t quantity = Clamped<std::int16_t>(ReadWhole(f));
            f.SkipLn();
            if (!f.Failed() && tooth >= 1 && tooth <= TGearTable::kMaxTooth) {
                t.Quantity[std::size_t(tooth)] = quantity;
                t.Entries.emplace_back(std::to_string(tooth));
            } else {
                --t.Count;
            }
        }
    });
    if (t.Count == 0) t.Count = 1;
    t.Smallest = t.Teeth[1];
    t.Largest = t.Teeth[std::size_t(t.Count)];
    t.SmallestSq = Square32(t.Smallest);
    t.LargestSq = Square32(t.Largest);
}

bool IsGear(std::string_view text, const TGearTable& t) {
    return std::ranges::any_of(t.Entries,
                               [text](const TGearItem& item) { return item.ToothText == text; });
}
