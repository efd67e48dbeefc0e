// Status queries over HTTPS; the peer check is the status session's.
#include <productplugin/StatusTransport.h>

#include <netkit/BiDiSession.h>

bool kest::QueryStatusOverHttps(BiDiStatusSession& session, const std::string& address,
                                const std::string& query, BiDiDataBuffer* buffer)
{
    const std::string url = "https://" + address + query;
    return session.queryDevice(url.c_str(), buffer);
}
