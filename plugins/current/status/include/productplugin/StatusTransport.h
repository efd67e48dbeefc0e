// How a status query reaches the device: the alternative the model's profile names
// (ModelOperations::statusTransport).
#pragma once

#include <string>

class BiDiDataBuffer;
class BiDiStatusSession;

namespace kest {

// Puts the query (the path and query string after the device's address) to the device the
// model's way; true when the device answered and the buffer holds its reply.
bool QueryDevice(BiDiStatusSession& session, const std::string& address, const std::string& query,
                 BiDiDataBuffer* buffer);

// The alternatives, one file each.
bool QueryStatusOverHttp(BiDiStatusSession& session, const std::string& address,
                         const std::string& query, BiDiDataBuffer* buffer);

}  // namespace kest
