// A printer's SNMP objects from the fuzzer's input, for the targets that read printer status: one
// "OID TYPE VALUE" line per object, TYPE "integer", "string" (the rest of the line) or "octet"
// (hexadecimal bytes, zero bytes allowed, as a DateAndTime comes). TablePrinter answers the host's
// status session from the table; UdpTablePrinter answers a plain session of a library's own (v2c
// over UDP on loopback) from the same kind of table.
#pragma once

#include <uikit/BaseBiDiSession.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace kest::fuzz {

using Arcs = std::vector<unsigned long>;

// Reads a dotted OID, with or without a leading dot, into numbers. After false, `arcs` may hold
// the part read so far, so callers drop it.
inline bool ParseArcs(const std::string& text, Arcs& arcs)
{
    arcs.clear();
    std::istringstream in(!text.empty() && text.front() == '.' ? text.substr(1) : text);
    for (std::string arc; std::getline(in, arc, '.');) {
        // Ten digits at most keep std::stoul within a 64-bit unsigned long, so it does not throw.
        // An empty arc, as in "1..3", is refused, and so is a 129th.
        if (arc.empty() || arc.size() > 10 ||
            arc.find_first_not_of("0123456789") != std::string::npos || arcs.size() == 128)
            return false;
        arcs.push_back(std::stoul(arc));
    }
    // EncodeOID packs the first two arcs into one number, so a shorter OID could not be sent.
    return arcs.size() >= 2;
}

// Writes no leading dot: ".1.3.6" parsed and written again becomes "1.3.6".
inline std::string Dotted(const Arcs& arcs)
{
    std::string text;
    for (const unsigned long arc : arcs) text += (text.empty() ? "" : ".") + std::to_string(arc);
    return text;
}

// The objects of the table, by OID.
class ObjectTable {
  public:
    using Value = BaseBiDiSession::Value;
    // The longest text kept; a longer one is left out, as the host would not keep it.
    explicit ObjectTable(std::size_t maxText = BaseBiDiSession::kMaxText) : maxText_(maxText) {}

    // Replaces the whole table. A line with a bad OID, an unknown type or too long a text is
    // skipped and the rest still load; of two lines with the same OID, the later usable one wins.
    void load(const std::string& table)
    {
        objects_.clear();
        std::istringstream lines(table);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream words(line);
            std::string oid, type;
            words >> oid >> type;
            Arcs arcs;
            if (!ParseArcs(oid, arcs)) continue;
            std::string rest;
            std::getline(words, rest);
            // Drops just the one separating space, so further leading spaces belong to a string's
            // value.
            if (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            if (type == "integer") {
                // strtol gives 0 for text without digits and clamps a number out of range, so such
                // a line still makes an object.
                objects_[arcs] = Value{false, std::strtol(rest.c_str(), nullptr, 10), {}, {}};
            } else if (type == "string" || type == "octet") {
                std::string octets = type == "string" ? rest : Hex(rest);
                if (octets.size() > maxText_) continue;
                // Keeps two forms of the text: one cut at the first NUL, and the octets whole. For
                // "41 00 42" these are "A" and all three bytes.
                objects_[arcs] =
                    Value{true, 0, octets.substr(0, std::strlen(octets.c_str())), octets};
            }
        }
    }
    // The pointer leads into the map and holds until the next load.
    const Value* find(const Arcs& arcs) const
    {
        const auto found = objects_.find(arcs);
        return found != objects_.end() ? &found->second : nullptr;
    }
    // The first object after `arcs`; null at the end.
    const Value* next(const Arcs& arcs, Arcs& at) const
    {
        // upper_bound finds the first OID strictly greater, so `arcs` need not be in the table.
        // Arcs compare as numbers, which puts 1.3.9 before 1.3.10, and 1.3 before 1.3.6. At the
        // end `at` stays as the caller set it.
        const auto found = objects_.upper_bound(arcs);
        if (found == objects_.end()) return nullptr;
        at = found->first;
        return &found->second;
    }

  private:
    static std::string Hex(const std::string& text)
    {
        std::string bytes;
        std::istringstream in(text);
        for (std::string pair; in >> pair;) {
            char* end = nullptr;
            const long byte = std::strtol(pair.c_str(), &end, 16);
            // The first bad pair ends the reading but keeps the bytes before it: "41 zz 42" gives
            // one byte.
            if (pair.size() > 2 || *end != '\0' || byte < 0) break;
            bytes += static_cast<char>(byte);
        }
        return bytes;
    }

    std::size_t maxText_;
    // The sorted order is what makes get-next work; an unordered map would not do.
    std::map<Arcs, Value> objects_;
};

// A printer that answers from its table as the host's session would: gets by OID, get-nexts by
// the next OID, a text cut at its first NUL and none kept past the longest a printer may send.
class TablePrinter : public BaseBiDiSession {
  public:
    void load(const std::string& table) { table_.load(table); }

  protected:
    bool open(const std::string&, const std::string&, int) override { return true; }
    bool request(int pduType, const std::vector<std::string>& oids,
                 std::vector<Answer>& answers) override
    {
        answers.clear();
        credentialsRefused_ = false;
        for (const std::string& oid : oids) {
            Arcs arcs;
            // One malformed OID fails the whole request, even if earlier ones were answered.
            if (!ParseArcs(oid, arcs)) return false;
            // Starts with the OID asked for and an empty value, and goes back like that when the
            // table has no match, so answers stay in step with the request.
            Answer answer{Dotted(arcs), {}};
            Arcs at = arcs;
            // Only a get-next moves `at`; for a get the answer carries the OID asked for.
            const Value* value = pduType == kGetNext ? table_.next(arcs, at) : table_.find(arcs);
            if (value != nullptr) {
                answer.oid = Dotted(at);
                answer.value = *value;
            }
            answers.push_back(std::move(answer));
        }
        return true;
    }

  private:
    ObjectTable table_;
};

// A printer on UDP loopback (127.0.0.1 at a port of its own) that answers SNMP v2c get, get-next
// and set requests from its table (a set is taken as asked); any other datagram gets no answer.
class UdpTablePrinter {
  public:
    UdpTablePrinter() : table_(BaseBiDiSession::kMaxPlainText)
    {
        socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The port is left at zero, so the system picks a free one, and getsockname reads it back
        // for the address given out.
        if (socket_ < 0 ||
            ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            std::abort();
        address_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        // Started last, when the socket is ready. The detached thread loops without end and uses
        // this object, so the object must live as long as the process.
        std::thread([this] { serve(); }).detach();
    }
    const std::string& address() const { return address_; }
    void load(const std::string& table)
    {
        // The serving thread may be reading the table at this moment.
        const std::lock_guard<std::mutex> hold(lock_);
        table_.load(table);
    }

  private:
    // BER: one element's tag and content from `at`; false when it does not fit.
    static bool Element(const std::string& in, std::size_t& at, unsigned char& tag,
                        std::string& content)
    {
        // On success `at` moves past the element, so repeated calls walk through its siblings.
        // After false it may have moved part of the way, and callers give up on the datagram.
        if (at + 2 > in.size()) return false;
        tag = static_cast<unsigned char>(in[at++]);
        std::size_t length = static_cast<unsigned char>(in[at++]);
        // In the long form the low seven bits count the length bytes that follow: 82 01 2C means
        // 300. A count of zero, BER's indefinite form, is refused, as are more than three bytes.
        if (length & 0x80) {
            const std::size_t bytes = length & 0x7F;
            if (bytes == 0 || bytes > 3 || at + bytes > in.size()) return false;
            length = 0;
            for (std::size_t i = 0; i < bytes; ++i)
                length = length << 8 | static_cast<unsigned char>(in[at++]);
        }
        // Comparing with what is left, instead of adding to `at`, cannot overflow.
        if (length > in.size() - at) return false;
        content = in.substr(at, length);
        at += length;
        return true;
    }
    static std::string Length(std::size_t length)
    {
        // Lengths up to 127 take one byte; longer ones get a count byte first, so 300 becomes 82
        // 01 2C.
        if (length < 0x80) return std::string(1, static_cast<char>(length));
        std::string bytes;
        for (; length > 0; length >>= 8)
            bytes.insert(bytes.begin(), static_cast<char>(length & 0xFF));
        return static_cast<char>(0x80 | bytes.size()) + bytes;
    }
    static std::string Tagged(unsigned char tag, const std::string& content)
    {
        return static_cast<char>(tag) + Length(content.size()) + content;
    }
    // Lays out eight bytes, high byte first, then strips leading ones that merely repeat the sign:
    // 127 becomes 7F, 128 stays 00 80 so as not to read as negative, and -1 becomes FF.
    static std::string Integer(long value)
    {
        std::string bytes;
        for (int i = 0; i < 8; ++i)
            bytes.insert(bytes.begin(),
                         static_cast<char>((static_cast<unsigned long>(value) >> (8 * i)) & 0xFF));
        // The shortest two's complement form.
        while (bytes.size() > 1 &&
               ((bytes[0] == 0 && !(bytes[1] & 0x80)) || (bytes[0] == '\xFF' && (bytes[1] & 0x80))))
            bytes.erase(0, 1);
        return Tagged(0x02, bytes);
    }
    static bool DecodeOID(const std::string& content, Arcs& arcs)
    {
        arcs.clear();
        unsigned long arc = 0;
        for (std::size_t i = 0; i < content.size(); ++i) {
            const auto byte = static_cast<unsigned char>(content[i]);
            // Seven more bits are about to be shifted in; a larger value would lose its top bits.
            if (arc > (~0UL >> 7)) return false;
            arc = arc << 7 | (byte & 0x7F);
            if (byte & 0x80) continue;
            if (arcs.empty()) {
                // The first number holds two arcs, 40 times the first plus the second: 43 gives
                // 1.3, and 120 gives 2.40, since from 80 up the first arc is 2.
                arcs.push_back(arc < 80 ? arc / 40 : 2);
                arcs.push_back(arc < 80 ? arc % 40 : arc - 80);
            } else {
                arcs.push_back(arc);
            }
            arc = 0;
        }
        return arcs.size() >= 2;
    }
    static std::string EncodeOID(const Arcs& arcs)
    {
        std::string content;
        // Needs two arcs or more, which ParseArcs and DecodeOID both ensure. Starting at 1 merges
        // the first two: 1.3 goes out as 43.
        for (std::size_t i = 1; i < arcs.size(); ++i) {
            unsigned long arc = i == 1 ? arcs[0] * 40 + arcs[1] : arcs[i];
            // The last byte has its high bit clear, and those put in front have it set: 311
            // becomes 82 37.
            std::string digits(1, static_cast<char>(arc & 0x7F));
            for (arc >>= 7; arc > 0; arc >>= 7)
                digits.insert(digits.begin(), static_cast<char>(0x80 | (arc & 0x7F)));
            content += digits;
        }
        return Tagged(0x06, content);
    }

    // The answer to one request; empty when there is none to give.
    std::string answer(const std::string& datagram)
    {
        std::size_t at = 0;
        unsigned char tag = 0;
        std::string message, version, community, pdu;
        if (!Element(datagram, at, tag, message) || tag != 0x30) return {};
        at = 0;
        if (!Element(message, at, tag, version) || tag != 0x02 ||
            !Element(message, at, tag, community) || tag != 0x04 || !Element(message, at, tag, pdu))
            return {};
        // Saved because the calls below reuse `tag`.
        const unsigned char type = tag;
        if (type != 0xA0 && type != 0xA1 && type != 0xA3) return {};
        std::size_t p = 0;
        std::string id, status, index, bindings;
        // The status and index are read just to step over them to the bindings.
        if (!Element(pdu, p, tag, id) || !Element(pdu, p, tag, status) ||
            !Element(pdu, p, tag, index) || !Element(pdu, p, tag, bindings) || tag != 0x30)
            return {};
        std::string answers;
        // Held until the return, since `found` points into the table.
        const std::lock_guard<std::mutex> hold(lock_);
        for (std::size_t b = 0; b < bindings.size();) {
            std::string binding, oid, value;
            if (!Element(bindings, b, tag, binding) || tag != 0x30) return {};
            std::size_t v = 0;
            Arcs arcs;
            if (!Element(binding, v, tag, oid) || tag != 0x06 || !DecodeOID(oid, arcs)) return {};
            // Marks where the value's tag begins, so that a set can echo the element whole.
            const std::size_t valueAt = v;
            if (!Element(binding, v, tag, value)) return {};
            std::string answered;
            if (type == 0xA3) {
                // A set is confirmed with its own value but not stored, so later gets still see
                // the loaded table.
                answered = EncodeOID(arcs) + binding.substr(valueAt);
            } else {
                Arcs at = arcs;
                const BaseBiDiSession::Value* found =
                    type == 0xA1 ? table_.next(arcs, at) : table_.find(arcs);
                std::string encoded;
                if (found == nullptr) {
                    // These are SNMP v2c's markers in place of a value: 0x82 for the end of the
                    // table on get-next, 0x80 for no such object on get. The OID stays the one
                    // asked for.
                    encoded = Tagged(type == 0xA1 ? 0x82 : 0x80, "");
                } else if (found->isText) {
                    encoded = Tagged(0x04, found->octets);
                } else {
                    encoded = Integer(found->number);
                }
                answered = EncodeOID(at) + encoded;
            }
            answers += Tagged(0x30, answered);
        }
        // The request's id goes back byte for byte so that the client can match the reply; the two
        // zeros report no error.
        const std::string response =
            Tagged(0x02, id) + Integer(0) + Integer(0) + Tagged(0x30, answers);
        return Tagged(0x30,
                      Tagged(0x02, version) + Tagged(0x04, community) + Tagged(0xA2, response));
    }

    void serve()
    {
        // Larger than a UDP datagram over IPv4 can be, so none is cut short.
        std::string datagram(65536, '\0');
        for (;;) {
            sockaddr_in peer{};
            socklen_t length = sizeof peer;
            const ssize_t got = ::recvfrom(socket_, datagram.data(), datagram.size(), 0,
                                           reinterpret_cast<sockaddr*>(&peer), &length);
            if (got <= 0) continue;
            // Passes on just the bytes received, as the buffer may still hold the tail of a longer
            // datagram.
            const std::string reply = answer(datagram.substr(0, static_cast<std::size_t>(got)));
            if (reply.empty()) continue;
            ::sendto(socket_, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&peer),
                     length);
        }
    }

    int socket_ = -1;
    std::string address_;
    // Guards table_ between load() on the caller's thread and answer() on the serving one.
    std::mutex lock_;
    ObjectTable table_;
};

}  // namespace kest::fuzz
