// Directory entries as the older model's LAN fax window turns them into rows: a directory server
// of this program's own on loopback answers the bind, then every search with the input: its first
// byte is the result code, the rest, cut at each 0xFF byte, the bodies of the entries (the
// SearchResultEntry of RFC 4511, each put into a message of the search's id). The host's
// directory client decodes them, and the window's search lists them.
#include <olderplugin/LanFax.h>
#include <olderplugin/LanFaxDialogs.h>

#include <uikit/GTKObject.h>
#include <uikit/Host.h>
#include <uikit/PostscriptPDLWriter.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FuzzSupport.h"
#include "OlderHost.h"

extern "C" {
extern const char* pMainGuiXMLData;
extern const char* pPrintDriverXMLData;
}

namespace {

// Held by the fuzzing thread while it replaces the answer and by a connection's thread while it
// copies it, as the two run at the same time.
std::mutex gAnswerLock;
std::string gAnswer;

// BER definite length: one byte below 0x80, otherwise a byte of 0x80 plus the count of length
// bytes, then those bytes. A length of 300 (0x12C) becomes 82 01 2C.
std::string Length(std::size_t length)
{
    if (length < 0x80) return std::string(1, static_cast<char>(length));
    std::string bytes;
    // Takes the lowest byte first and inserts it at the front, so the result is big-endian.
    for (; length > 0; length >>= 8) bytes.insert(bytes.begin(), static_cast<char>(length & 0xFF));
    return static_cast<char>(0x80 | bytes.size()) + bytes;
}

std::string Element(unsigned char tag, const std::string& content)
{
    return static_cast<char>(tag) + Length(content.size()) + content;
}

// The id is put back as the raw bytes the request carried, so the client can match the reply to
// its request without the id being decoded here.
std::string Message(const std::string& id, unsigned char operation, const std::string& body)
{
    return Element(0x30, Element(0x02, id) + Element(operation, body));
}

// The body shared by bind and search replies: the code as a one-byte ENUMERATED, then an empty
// matched DN and an empty diagnostic message.
std::string Result(int code)
{
    return Element(0x0A, std::string(1, static_cast<char>(code))) + Element(0x04, "") +
           Element(0x04, "");
}

// A stream read may return less than asked, so this loops until the full size has arrived; end of
// stream and errors both give false.
bool ReadAll(int fd, char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = ::read(fd, data, size);
        if (got <= 0) return false;
        data += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

// One request: its id and operation tag; false at the end of the connection.
bool ReadRequest(int fd, std::string& id, unsigned char& operation)
{
    unsigned char head[2];
    if (!ReadAll(fd, reinterpret_cast<char*>(head), 2) || head[0] != 0x30) return false;
    std::size_t length = head[1];
    // Long form: the low seven bits count the length bytes that follow. At most three are taken,
    // which keeps the message allocated below under 16 MiB.
    if (length & 0x80) {
        const std::size_t bytes = length & 0x7F;
        if (bytes == 0 || bytes > 3) return false;
        unsigned char digits[3];
        if (!ReadAll(fd, reinterpret_cast<char*>(digits), bytes)) return false;
        length = 0;
        for (std::size_t i = 0; i < bytes; ++i) length = length << 8 | digits[i];
    }
    std::string message(length, '\0');
    // Five bytes are the least that hold a one-byte id element and an operation's tag and length.
    if (length < 5 || !ReadAll(fd, message.data(), length) || message[0] != 0x02) return false;
    const std::size_t idLength = static_cast<unsigned char>(message[1]);
    // The last test keeps the operation tag, at index 2 + idLength, inside the message.
    if (idLength == 0 || idLength > 4 || 2 + idLength >= length) return false;
    id = message.substr(2, idLength);
    operation = static_cast<unsigned char>(message[2 + idLength]);
    return true;
}

// Runs on a thread of its own for one connection, and owns the socket, which it closes on leaving.
void Serve(int client)
{
    std::string id;
    unsigned char operation = 0;
    while (ReadRequest(client, id, operation)) {
        std::string reply;
        if (operation == 0x60) {  // bind
            reply = Message(id, 0x61, Result(0));
        } else if (operation == 0x63) {  // search
            std::string answer;
            {
                // Copied under the lock, so that the lock is not held during the sends.
                const std::lock_guard<std::mutex> hold(gAnswerLock);
                answer = gAnswer;
            }
            const int code = answer.empty() ? 0 : static_cast<unsigned char>(answer[0]);
            std::size_t start = answer.empty() ? 0 : 1;
            // After the code byte, 41 FF FF 42 gives three entries, the middle one empty; a final
            // 0xFF adds none.
            while (start < answer.size()) {
                const std::size_t cut = answer.find('\xFF', start);
                const std::size_t end = cut == std::string::npos ? answer.size() : cut;
                reply += Message(id, 0x64, answer.substr(start, end - start));
                start = end + 1;
            }
            reply += Message(id, 0x65, Result(code));
        } else if (operation == 0x42) {  // unbind
            break;
        }
        // A send may take only part of the reply. MSG_NOSIGNAL turns a closed peer into an error
        // instead of a SIGPIPE that would end the process. Other operations leave the reply empty
        // and send nothing.
        for (std::size_t done = 0; done < reply.size();) {
            const ssize_t sent =
                ::send(client, reply.data() + done, reply.size() - done, MSG_NOSIGNAL);
            if (sent <= 0) break;
            done += static_cast<std::size_t>(sent);
        }
    }
    ::close(client);
}

// The directory server: 127.0.0.1 at a port of its own; its address.
std::string StartServer()
{
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The port is left at zero, so the system picks a free one and getsockname reads it back.
    if (listener < 0 ||
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, 8) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        std::abort();
    std::thread([listener] {
        for (;;) {
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (client >= 0) std::thread(Serve, client).detach();
        }
    }).detach();
    return "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kest::fuzz::StartQuietLogger();
    ::setenv("KEST_LdapTimeout", "1", 1);
    GlobalDriverInfo& info = kest::fuzz::InstallOlderHost(pMainGuiXMLData, pPrintDriverXMLData);
    info.setCurrentUserName("fuzz");
    ::mkdir((kest::fuzz::WorkDirectory() + "/db").c_str(), 0700);  // where the phonebooks go
    if (!InitializeFaxComponent()) std::abort();
    // Static, so the pointer passed on below stays valid after this function returns.
    static const std::string server = StartServer();
    older::SetLDAPServerForTesting(server.c_str(), "dc=kest,dc=test");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    {
        // The answer must be in place before the search below, since the server reads it when the
        // search arrives.
        const std::lock_guard<std::mutex> hold(gAnswerLock);
        gAnswer.assign(kest::fuzz::AsText(data, size));
    }
    if (!SynchronizeLDAPConnection()) return 0;
    older::SetCurrentPhonebookSource(2);
    older::PerformLDAPSearch("Smi");
    if (GTKObject* view = older::FaxViewObjects().phonebook) {
        view->value = 0;
        M5AddFaxRecLDAP();
    }
    // Clears the fax session's recipients so that one input's additions do not carry into the
    // next.
    if (pFaxSession != nullptr) pFaxSession->removeAllFaxRecipients(3);
    return 0;
}
