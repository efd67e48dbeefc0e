/*
 * Turns a status question into a url path and query string in the active model's dialect, names
 * the record columns that go with its job lists, and picks HTTP or HTTPS to send it.
 * StatusQueryText builds the text, QueryDevice sends it, and RepeatQueryOverHttp offers a second
 * try for a failed installable-options query. Each step looks the dialect up again, so text,
 * columns and transport agree only while the active model stays the same. BiDiUseHTTPS steers both
 * sending functions, which read it and do not change it.
 */
#include <productplugin/StatusTransport.h>

#include <productplugin/ModelProfile.h>

#include <basekit/Logging.h>
#include <basekit/Settings.h>
#include <basekit/Utilities.h>
#include <productplugin/PluginSupport.h>

bool BiDiUseHTTPS = true;

namespace {

// The owner the base dialect's job queries name. The device lists what it lets an anonymous
// client see; both names are fixed and need no escaping in a url.
constexpr const char* kBaseJobQuery =
    "&job-originating-user-name=kestrun&job-originating-user-domain=localhost&my-jobs=true&limit=50"
    "&requested-attributes=";

// Ends at an open "requested-attributes=", so the attribute list must be the next thing appended.
// The slash of the document format is already written as %2F; passing this text through
// PercentEncoded would turn that into %252F.
constexpr const char* kOperationAttributes =
    "/get-printer-attributes?attributes-charset=utf-8&attributes-natural-language=en-us"
    "&document-format=application%2Foctet-stream&requested-attributes=";
// Ends at "which-jobs=", so the job state comes next, then the owner clause, then the attribute
// list.
constexpr const char* kJobOperationAttributes =
    "/get-jobs?attributes-charset=utf-8&attributes-natural-language=en-us&which-jobs=";
constexpr const char* kEveryUsersJobs = "&my-jobs=false&limit=50&requested-attributes=";
// Starts with a comma because the caller puts the creation or completion time attribute in front
// of it.
constexpr const char* kJobAttributes =
    ",job-copies,job-id,job-id-from-client,job-name,job-originating-user-name,job-state,"
    "job-state-reasons,job-uri,job-message-from-operator";

kest::StatusTransport dialect()
{
    return kest::ActiveModel().operations.statusTransport;
}

// The printer queries of the dialect that names the asking user: host and user go in encoded,
// so no name can end a value early or add a parameter of its own.
std::string printerQueryOfUser(const char* requested)
{
    std::string host;
    GetLocalHostname(host);
    std::string user;
    // A failed lookup may leave something in the string; clearing it makes both user parameters go
    // out with an empty value.
    if (!GetCurrentUserName(user, false, true)) user.clear();
    const std::string encodedUser = kest::PercentEncoded(user);
    return std::string(
               "/get-printer-attributes?attributes-charset=utf-8&attributes-natural-"
               "language=en-us&document-format=application%2Foctet-stream"
               "&job-originating-user-domain=") +
           kest::PercentEncoded(host) + "&job-originating-user-name=" + encodedUser +
           "&requesting-user-name=" + encodedUser + "&requested-attributes=" + requested;
}

// Tells only active jobs from the rest: any other query gets the completed list, so callers pass
// just the two job queries. ActiveJobs gives "/get-jobs?", the charset and language,
// "&which-jobs=active", the fixed owner, the limit of 50 and then the attributes.
std::string baseJobQuery(kest::StatusQuery query)
{
    if (query == kest::StatusQuery::ActiveJobs) {
        return std::string(kJobOperationAttributes) + "active" + kBaseJobQuery +
               "date-time-at-creation,job-copies,job-id,job-name,job-originating-user-name,"
               "job-state";
    }
    return std::string(kJobOperationAttributes) + "completed" + kBaseJobQuery +
           "date-time-at-completed,job-copies,job-id,job-name,job-originating-user-name,"
           "job-state";
}

}  // namespace

std::string kest::StatusQueryText(StatusQuery query)
{
    // The inner switches have no default, so a compiler that warns about unhandled enumerators can
    // point out a query added without its text.
    switch (dialect()) {
        case StatusTransport::Http:
            switch (query) {
                case StatusQuery::InstallableOptions:
                    return "/get-printer-attributes?requested-attributes="
                           "installable-options-actual-col";
                case StatusQuery::FullStatus:
                    return "/get-printer-attributes?requested-attributes=all";
                case StatusQuery::ActiveJobs:
                case StatusQuery::CompletedJobs:
                    return baseJobQuery(query);
            }
            break;
        case StatusTransport::HttpWithUserQuery:
            switch (query) {
                case StatusQuery::InstallableOptions:
                    return printerQueryOfUser("installable-options-actual-col");
                case StatusQuery::FullStatus:
                    return printerQueryOfUser("all");
                case StatusQuery::ActiveJobs:
                case StatusQuery::CompletedJobs:
                    return baseJobQuery(query);
            }
            break;
        case StatusTransport::HttpsWithHttpFallback:
            switch (query) {
                case StatusQuery::InstallableOptions:
                    return std::string(kOperationAttributes) + "installable-options-actual-col";
                case StatusQuery::FullStatus:
                    return std::string(kOperationAttributes) + "all";
                case StatusQuery::ActiveJobs:
                    // This dialect's word for unfinished jobs is "not-completed", where
                    // baseJobQuery sends "active". It also asks for every user's jobs, up to 50,
                    // rather than those of one owner.
                    return std::string(kJobOperationAttributes) + "not-completed" +
                           kEveryUsersJobs + "date-time-at-creation" + kJobAttributes;
                case StatusQuery::CompletedJobs:
                    return std::string(kJobOperationAttributes) + "completed" + kEveryUsersJobs +
                           "date-time-at-completed" + kJobAttributes;
            }
            break;
    }
    // Reached only with a value outside the enumerations, since each listed case returns.
    return std::string();
}

kest::JobListColumns kest::ActiveJobColumns()
{
    // The values are positional and must follow the member order of JobListColumns. The last one
    // has to be an attribute that StatusQueryText requests for active jobs, or the reply would
    // carry nothing to fill the time column.
    JobListColumns columns = {"BiDiActiveJobName",    "BiDiActiveJobOwner",
                              "BiDiActiveJobStatus",  "BiDiActiveJobType",
                              "BiDiActiveJobCopies",  "BiDiActiveJobSubmissionTime",
                              "date-time-at-creation"};
    if (dialect() == StatusTransport::HttpsWithHttpFallback) columns.type = nullptr;
    return columns;
}

kest::JobListColumns kest::CompletedJobColumns()
{
    // The null stands in the copies place: completed job records have no such column in any
    // dialect, although the query still asks for job-copies.
    JobListColumns columns = {"BiDiCompletedJobName",
                              "BiDiCompletedJobOwner",
                              "BiDiCompletedJobStatus",
                              "BiDiCompletedJobType",
                              nullptr,
                              "BiDiCompletedJobSubmissionTime",
                              "date-time-at-completed"};
    if (dialect() == StatusTransport::HttpsWithHttpFallback) columns.type = nullptr;
    // Only the column's name differs between dialects; the attribute that fills it stays
    // date-time-at-completed.
    if (dialect() != StatusTransport::Http) columns.time = "BiDiCompletedJobCompletionTime";
    return columns;
}

bool kest::QueryDevice(BiDiStatusSession& session, const std::string& address,
                       const std::string& query, BiDiDataBuffer* buffer)
{
    switch (dialect()) {
        case StatusTransport::Http:
        case StatusTransport::HttpWithUserQuery:
            return QueryStatusOverHttp(session, address, query, buffer);
        case StatusTransport::HttpsWithHttpFallback:
            // The flag is read at each call, so once it is cleared the following queries go over
            // plain HTTP.
            return BiDiUseHTTPS ? QueryStatusOverHttps(session, address, query, buffer)
                                : QueryStatusOverHttp(session, address, query, buffer);
    }
    return false;
}

bool kest::RepeatQueryOverHttp(BiDiStatusSession& session, const std::string& address,
                               const std::string& query, BiDiDataBuffer* buffer)
{
    switch (dialect()) {
        case StatusTransport::Http:
        case StatusTransport::HttpWithUserQuery:
            return false;
        case StatusTransport::HttpsWithHttpFallback:
            // With the flag already off, the failed query itself went over HTTP, and a repeat
            // would only ask the same way again.
            if (!BiDiUseHTTPS) return false;
            // A CA file or a pinned key asks for a verified device: an answer over plain HTTP
            // could come from anyone, so it neither sets the installable options nor moves
            // the process to HTTP.
            if (StatusTrustConfigured()) {
                LogMessage(2, kModuleProductPlugin,
                           ("RefreshBiDiData() - Device " + address +
                            " did not answer over verified HTTPS - not asked over HTTP, since "
                            "StatusCAFile or StatusPinnedKey is set")
                               .c_str());
                return false;
            }
            // A true result leaves BiDiUseHTTPS as it was; moving later queries to HTTP is up to
            // the caller.
            return QueryStatusOverHttp(session, address, query, buffer);
    }
    return false;
}

bool kest::StatusTrustConfigured()
{
    // Either setting alone is enough to rule out the plain HTTP repeat.
    return !Setting("StatusCAFile", "").empty() || !Setting("StatusPinnedKey", "").empty();
}

// Works byte by byte, so a UTF-8 "é" (C3 A9) becomes "%C3%A9" and a space "%20". A percent sign is
// encoded too, so text must pass through only once.
std::string kest::PercentEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte above 7F could shift to a negative
        // index into kHex.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                                byte == '_' || byte == '~';
        if (unreserved) {
            out += c;
        } else {
            out += '%';
            // High half first: byte 2F gives '2' and then 'F'.
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}
