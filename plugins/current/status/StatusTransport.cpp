#include <productplugin/StatusTransport.h>

#include <productplugin/ModelProfile.h>

bool kest::QueryDevice(BiDiStatusSession& session, const std::string& address,
                       const std::string& query, BiDiDataBuffer* buffer)
{
    switch (ActiveModel().operations.statusTransport) {
        case StatusTransport::Http:
            return QueryStatusOverHttp(session, address, query, buffer);
    }
    return false;
}
