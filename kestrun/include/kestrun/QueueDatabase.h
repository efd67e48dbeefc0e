#pragma once

class AttributeMap;

// Reads the target queue (source "TargetQueue", else the record " default", which then sets
// "TargetQueue") from "db/que.zdb" with its transmit queue and default ticket, and writes
// "TransmitQueue", "CustomBanner", "TargetModel", "TargetDevice" or "TargetIPAddress",
// "TargetLPDQueue", "TargetQueueType", "UIEnabled", "FeaturesEnabled" and "QueueDefaults"
// into target. Failures are logged under "Database" and give false.
extern "C" bool ReadQueueDBInformation(AttributeMap& source, AttributeMap& target);
