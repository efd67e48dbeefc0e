// Line A's feature-code print road (a model whose GUI definition carries the PostScript of its
// features): the accounting and job-type blocks in the header, then the copies and the feature
// codes.
#pragma once

#include <string>

class PostscriptPDLWriter;

namespace older::ravel5line {

// What the job-type block is written from.
struct FeatureCodeJob {
    int jobType = 0;       // 0 Normal, 1 Secure, 2 Proof, 3 Personal, 4 Saved
    std::string baseName;  // the target file's name after its last "/"
    std::string passcode;  // Secure: the host's passcode, in clear
    std::string savedName;
    int personalShared = 0;  // PersonalSharedSel: 0 shared, 1 personal
    std::string savedPasscode;
};

// The job type's feature name and code, every text escaped as a PostScript string (a string's
// length stays that of the unescaped text). An empty name: no block. False for a secure job
// without a passcode.
bool JobTypeFeatureCode(const FeatureCodeJob& job, std::string& name, std::string& code);
// "<< /NumCopies n >> setpagedevice"; 0 or less copies are 1.
std::string CopiesFeatureCode(int copies);

// On the host: the job type's block into the writer (false, logged, for a secure job without a
// passcode), and the accounting block.
bool SerializeJobTypePDLCode(PostscriptPDLWriter* writer, int jobType);
void InjectAccountingInfo(PostscriptPDLWriter* writer);
// The page extent read from the current size option's code (596 x 764 when it names none).
void SetFeatureCodePageDimensions();
// The job: refused (false, logged, nothing sent) for a secure job without its passcode.
bool PrintFeatureCodeJob(int jobType);

}  // namespace older::ravel5line
