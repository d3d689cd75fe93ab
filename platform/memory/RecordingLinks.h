/*
 * Stands in for a link opener by listing each requested URL in call order.
 */
#pragma once

#include "frame/services/LinkOpener.h"

#include <string>
#include <vector>

class RecordingLinks : public LinkOpener {
public:
    void Open(const std::string& url) override { opened.push_back(url); }

    std::vector<std::string> opened;
};
