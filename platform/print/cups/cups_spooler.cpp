/*
 * Sends print jobs to CUPS. CupsSpooler resolves the device name through the directory, and
 * SendCupsJob creates the job, starts one document, streams the chunks and finishes it. A failure
 * returns a JobStatus carrying the queue, the stage and the last CUPS error string. Once the job
 * exists, a failure before the finish cancels it.
 */
#include "platform/print/cups/cups_spooler.h"

#include <cups/cups.h>

#include <algorithm>

namespace print {
namespace {

const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// cupsLastErrorString is read at this call. Callers therefore build the failure before cancelling,
// since the cancel request would replace the error.
JobStatus CupsFailure(const std::string& queue, std::string_view what) {
  return JobStatus::Failed("Printing to \"" + queue + "\" failed (" + std::string(what) +
                           "): " + cupsLastErrorString());
}

}  // namespace

// The options are only needed to create the job, so the CUPS array is freed right after. The final
// 1 passed to cupsStartDocument marks this document as the job's last. Empty chunks are skipped.
JobStatus SendCupsJob(const std::string& queue, const std::string& title, const char* format,
                      const std::vector<std::string>& chunks, const std::vector<JobOption>& options) {
  cupsSetPasswordCB2(NoPassword, nullptr);
  cups_option_t* cups_options = nullptr;
  int option_count = 0;
  for (const JobOption& option : options) {
    option_count = cupsAddOption(option.name.c_str(), option.value.c_str(), option_count, &cups_options);
  }
  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.c_str(), title.c_str(), option_count, cups_options);
  cupsFreeOptions(option_count, cups_options);
  if (job == 0) return CupsFailure(queue, "create job");
  if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.c_str(), job, title.c_str(), format, 1) !=
      HTTP_STATUS_CONTINUE) {
    const JobStatus failure = CupsFailure(queue, "start document");
    cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
    return failure;
  }
  for (const std::string& chunk : chunks) {
    if (chunk.empty()) continue;
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.data(), chunk.size()) != HTTP_STATUS_CONTINUE) {
      const JobStatus failure = CupsFailure(queue, "write");
      // The open document request is ended before the job is cancelled.
      cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str());
      cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.c_str(), job, 0);
      return failure;
    }
  }
  // Statuses up to IPP_STATUS_OK_CONFLICTING count as success; anything above is reported as a
  // failure.
  if (cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.c_str()) > IPP_STATUS_OK_CONFLICTING) {
    return CupsFailure(queue, "finish document");
  }
  return JobStatus::Ok();
}

bool CupsSpooler::PrinterExists(std::string_view device_name) {
  return directory_.QueueFor(device_name).has_value();
}

// An unknown device is reported as not installed. all_of is true for an empty vector, so no chunks
// at all also returns Ok without a job.
JobStatus CupsSpooler::SendRaw(std::string_view device_name, std::string_view document_name,
                               const std::vector<std::string>& chunks) {
  const std::optional<std::string> queue = directory_.QueueFor(device_name);
  if (!queue) return JobStatus::Failed("The printer \"" + std::string(device_name) + "\" is not installed.");
  // CUPS refuses an empty document; one would print nothing on a raw printer anyway.
  const bool empty = std::all_of(chunks.begin(), chunks.end(), [](const std::string& c) { return c.empty(); });
  if (empty) return JobStatus::Ok();
  return SendCupsJob(*queue, std::string(document_name), CUPS_FORMAT_RAW, chunks);
}

}  // namespace print
