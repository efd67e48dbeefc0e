// Status queries over plain HTTP.
#include <productplugin/StatusTransport.h>

#include <netkit/BiDiSession.h>

// Joins scheme, address and query with nothing between them, so the query must bring its own
// leading separator.
bool kest::QueryStatusOverHttp(BiDiStatusSession& session, const std::string& address,
                               const std::string& query, BiDiDataBuffer* buffer)
{
    const std::string url = "http://" + address + query;
    return session.queryDevice(url.c_str(), buffer);
}
