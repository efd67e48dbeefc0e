// Line A's Print-With list: the order of the printer's saved job names and the rows of its
// printer file list.
#include <olderplugin/Ravel5PrintWith.h>

#include <algorithm>

namespace older::ravel5line {

namespace {

// A name's byte as the printer list orders it: ASCII capitals folded, compared signed, so that a
// byte from 128 up sorts below every ASCII character.
signed char SortKey(char c)
{
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return static_cast<signed char>(c);
}

}  // namespace

bool JobSort(const std::string& a, const std::string& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const signed char left = SortKey(a[i]);
        const signed char right = SortKey(b[i]);
        if (left != right) return left < right;
    }
    return a.size() < b.size();
}

std::vector<PrintWithRow> PrinterFileRows(const SavedJobNames& names, int savedJobType)
{
    std::vector<PrintWithRow> rows;
    const auto add = [&rows](const std::string& name, int kind) { rows.push_back({name, kind}); };
    if (savedJobType == 1) {
        for (const std::string& name : names.shared) add(name, 1);
    } else if (savedJobType == 2) {
        for (const std::string& name : names.personal) add(name, 2);
    } else if (savedJobType == 0) {
        auto shared = names.shared.begin();
        auto personal = names.personal.begin();
        while (shared != names.shared.end() && personal != names.personal.end()) {
            if (JobSort(*shared, *personal))
                add(*shared++, 1);
            else
                add(*personal++, 2);
        }
        for (; shared != names.shared.end(); ++shared) add(*shared, 1);
        for (; personal != names.personal.end(); ++personal) add(*personal, 2);
    }
    return rows;
}

}  // namespace older::ravel5line
