import { defineConfig } from "vite";
import react from "@vitejs/plugin-react";
import tailwindcss from "@tailwindcss/vite";
import { VitePWA } from "vite-plugin-pwa";
import { fileURLToPath } from "node:url";
import { bundleBudget } from "./build/bundle-budget";
import { libraryChunkGroups } from "./build/library-chunks";
import { serviceWorkerOptions } from "./build/service-worker";
import { staticSite } from "./build/static-site";

// The build lands in dist/ at the repository root; the native build turns it into the asset table.
export default defineConfig({
  plugins: [react(), tailwindcss(), staticSite(), VitePWA(serviceWorkerOptions), bundleBudget()],
  build: {
    outDir: fileURLToPath(new URL("../dist", import.meta.url)),
    emptyOutDir: true,
    rolldownOptions: {
      output: {
        codeSplitting: { groups: libraryChunkGroups() },
      },
    },
  },
  server: { port: 5174, strictPort: true },
});
