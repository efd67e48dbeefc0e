/*
 * Passes characters written to a stream on to the job data's append, which copies them, so the
 * caller's bytes need not outlive the call.
 */
#include <pdlout/JobDataStream.h>

namespace kest {

JobDataStreamBuffer::int_type JobDataStreamBuffer::overflow(int_type ch)
{
    if (traits_type::eq_int_type(ch, traits_type::eof())) return traits_type::not_eof(ch);
    char byte = traits_type::to_char_type(ch);
    data_->append(std::string_view(&byte, 1));
    return ch;
}

std::streamsize JobDataStreamBuffer::xsputn(const char* text, std::streamsize count)
{
    if (count > 0) data_->append(std::string_view(text, static_cast<std::size_t>(count)));
    return count;
}

}  // namespace kest
