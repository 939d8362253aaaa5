// The maker's web pages: the About box shows the site, the Options dialog opens the links.
// The site and the name the site knows the program by are the product's identity
// (base/product_identity.h).
#pragma once

#include "base/product_identity.h"

#include <string>
#include <string_view>

namespace skein {

// The requests the maker's page "/progerr.php" answers.
inline constexpr std::string_view kFeatureRequest = "fr";
inline constexpr std::string_view kReportError = "er";
inline constexpr std::string_view kDonate = "dn";

// The site followed by "/progerr.php?request=<request>&program=<the program's name>".
inline std::string MakerRequestAddress(std::string_view request) {
    std::string address(kMakerSite);
    address += "/progerr.php?request=";
    address += request;
    address += "&program=";
    address += kMakerProgramName;
    return address;
}

// The Options dialog's four links.
inline std::string FeatureRequestAddress() {
    return MakerRequestAddress(kFeatureRequest);
}
inline std::string ReportErrorAddress() {
    return MakerRequestAddress(kReportError);
}
inline std::string HomepageAddress() {
    return std::string(kMakerSite);
}
inline std::string DonateAddress() {
    return MakerRequestAddress(kDonate);
}

} // namespace skein
