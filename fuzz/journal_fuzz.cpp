// libFuzzer target: the checks a journal or a list of pending renames found in a project folder
// passes before recovery acts on it. Whatever the bytes, the parser returns without a fault, and
// what it accepts names only plain files of the folder, with sizes and saved bytes in bounds.
#include "dbf/journalformat.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

void check(bool ok)
{
    if (!ok)
        __builtin_trap();
}

const QStringList& folders()
{
    static const QStringList f{QStringLiteral("/srv/projecten/Huis"), QStringLiteral("/mnt/usb/Huis")};
    return f;
}

void checkJournal(const QByteArray& bytes)
{
    using namespace vtl::journal;
    const Parsed p = parse(bytes, folders());
    check(p.ok() != p.files.isEmpty());
    qint64 saved = 0;
    for (const FileEntry& f : p.files) {
        check(plainNameRefusal(f.name).isEmpty());
        check(f.size >= 0 && f.size <= kMaxFileBytes);
        check(f.mode <= 07777);
        for (const auto& [offset, b] : f.ranges) {
            check(f.existed);
            check(offset >= 0 && offset + b.size() <= f.size);
            saved += b.size();
        }
    }
    check(saved <= qint64(bytes.size()));
}

// The input read as entries (type, a length byte, payload) framed with their checksums right, so
// that the checks behind the checksum see every kind of payload.
QByteArray framed(const uint8_t* data, size_t size)
{
    QByteArray out = size > 0 && (data[0] & 1) ? QByteArray("VTLJRNL1") : vtl::journal::magic();
    size_t at = 1;
    while (at + 2 <= size) {
        const char type = char(data[at]);
        const size_t n = std::min<size_t>(data[at + 1], size - at - 2);
        vtl::journal::putEntry(out, type, QByteArray(reinterpret_cast<const char*>(data + at + 2), qsizetype(n)));
        at += 2 + n;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace vtl::journal;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    checkJournal(bytes);
    checkJournal(framed(data, size));

    const ParsedList l = parseList(bytes, folders());
    check(l.ok() || l.renames.isEmpty());
    for (const Rename& r : l.renames) {
        check(plainNameRefusal(r.copy).isEmpty());
        check(plainNameRefusal(r.target).isEmpty());
        check(r.copy != r.target);
    }
    return 0;
}
