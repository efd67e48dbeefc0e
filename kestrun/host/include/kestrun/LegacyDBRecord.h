#pragma once

#include <cstdint>
#include <string>

// One key/value record as callers hand it to and receive it from CorvaneLegacyDatabase.
//
// On save: totalLength must not be 0 (otherwise unused), keyLength is the key text's length
// without its NUL, and key must be NUL-terminated text. On read: totalLength is the record's
// stored total, keyLength includes the NUL, and key and value point into the iterator's
// buffers, each followed by NUL bytes, valid until the next call on that iterator.
struct LegacyDBRecord {
    std::uint16_t totalLength = 0;
    std::uint16_t keyLength = 0;
    std::uint16_t valueLength = 0;
    const char* key = nullptr;
    const char* value = nullptr;
};

// A queue record of the queue database: the blank-separated tokens of its value, in order.
struct LegacyQueueRecord {
    std::string queueName;
    std::string transmitQueue;
    std::string lpdQueue;
    std::string model;
    int queueType = 0;
    bool customBanner = false;
    bool uiEnabled = false;
    bool featuresEnabled = false;
    bool spareFlag = false;
};

// A transmit-queue record: a 4-byte binary number, then text tokens. Only one of ipAddress
// (queue types other than 2) and device (queue type 2) is filled by one parse.
struct LegactXmitQueueRecord {
    int number = 0;
    std::string ipAddress;
    std::string device;
    std::string furtherToken;
};
