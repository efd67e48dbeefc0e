// Finds the comment lines of job data, as DscCommentScanner does over its whole content, and
// remembers those of a job file it has read whole. A later scan of data made of stretches of that
// file and text inserted between them reads only the first line of each stretch and whatever
// follows the stretch's last remembered comment line: every other line of a stretch is a whole
// line of the file, with the comment the file held there. So a scan after a few injections does
// not read the job file again.
#pragma once

#include <pdlout/DscCommentScanner.h>

#include <cstddef>
#include <memory>

namespace kest {

class JobData;

class JobDataCommentScanner {
  public:
    JobDataCommentScanner();
    ~JobDataCommentScanner();
    JobDataCommentScanner(const JobDataCommentScanner&) = delete;
    JobDataCommentScanner& operator=(const JobDataCommentScanner&) = delete;

    // Reports every comment line of the data in order, then each "%" that no line feed follows.
    // False when a job file has shrunk since it was opened: nothing is reported when it had
    // before the scan began, else what came before the bytes that could not be read.
    bool scan(const JobData& data, const DscCommentScanner::CommentHandler& onComment,
              const DscCommentScanner::UnterminatedHandler& onUnterminated);

    // Bytes of job files that the last scan read (for tests and benchmarks).
    std::size_t bytesRead() const { return bytesRead_; }

  private:
    struct Index;
    std::unique_ptr<Index> index_;
    std::size_t bytesRead_ = 0;
};

}  // namespace kest
