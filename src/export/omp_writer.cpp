/*
 * Flattens a task's calculated circuits into fixed-size binary records held in one string, which
 * ExportOmpFile writes to disk in one go. Segments and circuits with a negative idCurrent are
 * skipped without using up a number, so record numbers run from 0 without gaps. Record 0 is
 * special: it is named after the file and keeps its impedances undivided.
 */
#include "export/omp_writer.h"

#include <cmath>

#include "base/files.h"
#include "base/text.h"
#include "base/binary_le.h"

namespace korv::exportx {

namespace {

std::string CodePageName(const std::string& text) {
    // The cut at 100 comes after the conversion to a single-byte code page, so it cannot split a
    // character, and the name fits the bytes from 5 up to the length at 105.
    return base::UTF8ToCP1251(base::LegacyTextToUTF8(text)).substr(0, 100);
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::string BuildOmpFile(const std::string& file_name, const model::struct_Task& task, const std::string& section_text) {
    std::string out;
    std::int32_t number = 0;
    for (const auto& s : task.varResults.Results) {
        if (s.idCurrent < 0) continue;
        for (const auto& c : s.circuits) {
            if (c.idCurrent < 0) continue;
            std::string rec(kOmpRecordSize, '\0');
            base::PutI32(rec, 0, number);
            std::string name = CodePageName(base::Trim(s.name));
            if (number == 0) name = CodePageName(BaseName(file_name));
            // Reached by an unnamed segment, or by record 0 when the file's base name is empty.
            if (name.empty()) name = CodePageName(section_text + std::to_string(number));
            rec[4] = static_cast<char>(name.size());
            name.copy(&rec[5], name.size());
            base::PutF64(rec, 105, s.len);
            model::struct_Z z1 = c.Z.Z1, z0 = c.Z.Z0;
            // Later records hold values per unit of length: X = 12 over a length of 40 is stored
            // as 0.3. A zero length leaves the values undivided.
            if (number > 0 && s.len != 0) {
                double l = std::fabs(s.len);
                for (double* v : {&z1.R, &z1.X, &z1.Z, &z1.B, &z0.R, &z0.X, &z0.Z, &z0.B}) *v /= l;
            }
            // Two sets of seven doubles take 2 * 7 * 8 = 112 bytes from 113, which ends exactly at
            // kOmpRecordSize.
            std::size_t off = 113;
            for (const model::struct_Z* z : {&z1, &z0})
                for (double v : {z->R, z->X, z->Z, z->L, z->B, z->G, z->K}) {
                    base::PutF64(rec, off, v);
                    off += 8;
                }
            out += rec;
            ++number;
        }
    }
    return out;
}

void ExportOmpFile(const std::string& file_name, const model::struct_Task& task, const std::string& section_text) {
    base::WriteFileAtomic(file_name, BuildOmpFile(file_name, task, section_text));
}

}  // namespace korv::exportx
