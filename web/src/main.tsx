import { installChunkReload } from "./app/chunkReload";
import { registerAreas } from "./app/registerAreas";
import { renderApp } from "./app/root";
import { overrideWindowOpen } from "./core/externalLinks";
import "./core/i18n/translations";
import "./styles/main.css";

registerAreas();
overrideWindowOpen();
installChunkReload();
renderApp();
