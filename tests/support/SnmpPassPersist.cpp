// The printer's objects in the tests: a pass_persist program for snmpd that serves the OID table
// of a file. Each table line is "OID TYPE VALUE" (TYPE as pass_persist names it: integer, gauge,
// counter, timeticks, string, octet, objectid, ipaddress; VALUE runs to the line's end); "#" starts
// a comment line. The file is read again for every request, so a test may change the printer's
// answers while the agent runs. A TYPE written with "/w" ("integer/w") marks the object writable:
// a set of its type is accepted and recorded as the line "OID TYPE VALUE" appended to the file
// TABLE.sets (the table itself keeps its value); a set of anything else is refused.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row {
    std::vector<unsigned long> arcs;
    std::string oid;
    std::string type;
    std::string value;
    bool writable = false;
};

bool ParseArcs(std::string text, std::vector<unsigned long>& arcs)
{
    arcs.clear();
    if (!text.empty() && text.front() == '.') text.erase(0, 1);
    std::istringstream in(text);
    std::string arc;
    while (std::getline(in, arc, '.')) {
        if (arc.empty() || arc.find_first_not_of("0123456789") != std::string::npos) return false;
        arcs.push_back(std::stoul(arc));
    }
    return !arcs.empty();
}

std::vector<Row> ReadTable(const char* path)
{
    std::vector<Row> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line.front() == '#') continue;
        std::istringstream fields(line);
        Row row;
        std::string oid;
        fields >> oid >> row.type;
        std::getline(fields >> std::ws, row.value);
        if (!ParseArcs(oid, row.arcs) || row.type.empty()) continue;
        if (row.type.size() > 2 && row.type.compare(row.type.size() - 2, 2, "/w") == 0) {
            row.type.resize(row.type.size() - 2);
            row.writable = true;
        }
        row.oid = oid.front() == '.' ? oid : "." + oid;
        rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.arcs < b.arcs; });
    return rows;
}

void Answer(const Row* row)
{
    if (row == nullptr) {
        std::cout << "NONE\n";
    } else {
        std::cout << row->oid << '\n' << row->type << '\n' << row->value << '\n';
    }
    std::cout.flush();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " TABLE\n";
        return 2;
    }
    std::string command;
    while (std::getline(std::cin, command)) {
        // snmpd ends a set with an empty line.
        if (command.empty()) continue;
        if (command == "PING") {
            std::cout << "PONG\n" << std::flush;
            continue;
        }
        std::string oid;
        if (!std::getline(std::cin, oid)) break;
        std::vector<unsigned long> asked;
        const bool valid = ParseArcs(oid, asked);
        const std::vector<Row> rows = ReadTable(argv[1]);
        const Row* found = nullptr;
        if (command == "get" && valid) {
            for (const Row& row : rows) {
                if (row.arcs == asked) found = &row;
            }
        } else if (command == "getnext" && valid) {
            for (const Row& row : rows) {
                if (row.arcs > asked) {
                    found = &row;
                    break;
                }
            }
        } else if (command == "set") {
            // "TYPE VALUE" of the set; snmpd asked for the object before, so it is in the table.
            std::string typed;
            std::getline(std::cin, typed);
            const std::string type = typed.substr(0, typed.find(' '));
            const Row* target = nullptr;
            for (const Row& row : rows) {
                if (valid && row.arcs == asked) target = &row;
            }
            if (target == nullptr || !target->writable) {
                std::cout << "not-writable\n" << std::flush;
            } else if (type != target->type) {
                std::cout << "wrong-type\n" << std::flush;
            } else {
                std::ofstream(std::string(argv[1]) + ".sets", std::ios::app)
                    << target->oid << ' ' << typed << '\n';
                std::cout << "DONE\n" << std::flush;
            }
            continue;
        }
        Answer(found);
    }
    return 0;
}
