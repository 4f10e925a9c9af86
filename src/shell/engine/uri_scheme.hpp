#pragma once
// Serves the asset table to the web views under the shell's own URL scheme.

typedef struct _WebKitWebContext WebKitWebContext;

namespace app_context {
class AssetTable;
}

namespace shell {

// The table must outlive the web context.
void register_asset_scheme(WebKitWebContext* web_context, const app_context::AssetTable& assets);

}  // namespace shell
