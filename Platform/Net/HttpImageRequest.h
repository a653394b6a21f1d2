#pragma once

#include "Net/DecodedImage.h"
#include "Net/HttpRequest.h"

namespace engine {

// A picture download started by Http::GetImage. On success image() holds the decoded picture
// and the file's bytes are let go, so text() is empty; a picture that does not decode fails
// with DataProcessingError. The picture is decoded on a worker thread.
class HttpImageRequest : public HttpRequest {
public:
    using HttpRequest::HttpRequest;

    const DecodedImage& image() const { return image_; }

protected:
    bool Process(std::string& error) override;
    bool processesOffMainThread() const override { return true; }

private:
    DecodedImage image_;
};

}  // namespace engine
