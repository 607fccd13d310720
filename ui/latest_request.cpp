/*
 * Caps the pool's threads, and on destruction marks requests stale before waiting for their work.
 */
#include "latest_request.h"

namespace vorlen::ui {

LatestRequest::LatestRequest(QObject* parent, int threads)
    : QObject(parent), pool_(std::make_unique<QThreadPool>()) {
  pool_->setMaxThreadCount(threads);
}

LatestRequest::~LatestRequest() {
  drop();
  wait();
}

}  // namespace vorlen::ui
