// How a status query reaches the device and what it asks: the model's status dialect, the
// alternative its profile names (ModelOperations::statusTransport).
#pragma once

#include <string>
#include <string_view>

class BiDiDataBuffer;
class BiDiStatusSession;

// The scheme of the HTTPS dialect's queries: true ("https://") from the start and again when the
// status session is made; false ("http://") once a failed installable-options query has answered
// on its repeat over HTTP, and never true again after that. The base dialect ignores it.
extern bool BiDiUseHTTPS;

namespace kest {

enum class StatusQuery { InstallableOptions, FullStatus, ActiveJobs, CompletedJobs };

// The text with every byte but the unreserved ones (letters, digits, "-._~") written as "%XX".
std::string PercentEncoded(std::string_view text);

// The path and query string of the query in the model's dialect.
std::string StatusQueryText(StatusQuery query);

// The columns of a job list record. A null column is one the dialect's records do not have.
struct JobListColumns {
    const char* name;
    const char* owner;
    const char* status;
    const char* type;
    const char* copies;
    const char* time;
    const char* timeAttribute;  // the device's attribute that fills `time`
};
JobListColumns ActiveJobColumns();
JobListColumns CompletedJobColumns();

// Puts the query (the path and query string after the device's address) to the device the
// model's way; true when the device answered and the buffer holds its reply.
bool QueryDevice(BiDiStatusSession& session, const std::string& address, const std::string& query,
                 BiDiDataBuffer* buffer);
// The one repeat the dialect allows of a failed installable-options query: over "http://" while
// the HTTPS dialect is still on HTTPS and no trust setting asks for a verified device. False
// when the dialect has none, a trust setting forbids it (logged) or the repeat failed too.
bool RepeatQueryOverHttp(BiDiStatusSession& session, const std::string& address,
                         const std::string& query, BiDiDataBuffer* buffer);

// Whether the settings StatusCAFile or StatusPinnedKey name what an HTTPS device must prove.
bool StatusTrustConfigured();

// The alternatives, one file each.
bool QueryStatusOverHttp(BiDiStatusSession& session, const std::string& address,
                         const std::string& query, BiDiDataBuffer* buffer);
bool QueryStatusOverHttps(BiDiStatusSession& session, const std::string& address,
                          const std::string& query, BiDiDataBuffer* buffer);

}  // namespace kest
