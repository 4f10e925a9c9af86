import { installChunkReload } from "./app/chunkReload";
import { registerAreas } from "./app/registerAreas";
import { renderApp } from "./app/root";
import { preloadRoute } from "./app/routePreloads";
import { overrideWindowOpen } from "./core/externalLinks";
import "./core/i18n/translations";
import { configureKit } from "./core/settings";
import "./styles/main.css";

configureKit();
registerAreas();
overrideWindowOpen();
installChunkReload();
preloadRoute(window.location.pathname);
renderApp();
