// First, so that the translation table is asked for before the rest of the entry is evaluated.
import "./core/i18n/translations";
import { installChunkReload } from "./app/chunkReload";
import { readyForFirstDrawing } from "./app/firstDrawing";
import { registerAreas } from "./app/registerAreas";
import { renderApp } from "./app/root";
import { overrideWindowOpen } from "./core/externalLinks";
import { configureKit } from "./core/settings";
import "./styles/main.css";

configureKit();
registerAreas();
overrideWindowOpen();
installChunkReload();
void readyForFirstDrawing().then(renderApp);
