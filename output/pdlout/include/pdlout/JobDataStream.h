// An output stream whose every write is appended to a JobData at once, so that text streamed into
// the PDL writer can be chained ("writer << a << b") and is part of the job data right away.
#pragma once

#include <pdlout/JobData.h>

#include <ostream>
#include <streambuf>

namespace kest {

class JobDataStreamBuffer : public std::streambuf {
  public:
    explicit JobDataStreamBuffer(JobData& data) : data_(&data) {}

  protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

  private:
    JobData* data_;
};

class JobDataStream : public std::ostream {
  public:
    explicit JobDataStream(JobData& data) : std::ostream(nullptr), buffer_(data)
    {
        rdbuf(&buffer_);
    }

  private:
    JobDataStreamBuffer buffer_;
};

}  // namespace kest
