// First, so that the translation table is asked for before the rest of the entry is evaluated.
import "./core/i18n/translations";
import { installChunkReload } from "./app/chunkReload";
import { registerAreas } from "./app/registerAreas";
import { renderApp } from "./app/root";
import { preloadRoute } from "./app/routePreloads";
import { overrideWindowOpen } from "./core/externalLinks";
import { configureKit } from "./core/settings";
import "./styles/main.css";

configureKit();
registerAreas();
overrideWindowOpen();
installChunkReload();
preloadRoute(window.location.pathname);
renderApp();
