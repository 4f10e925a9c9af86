import { StrictMode } from "react";
import { createRoot } from "react-dom/client";

function App() {
  return <main>Oxel</main>;
}

const root = document.getElementById("root");
if (!root) throw new Error("missing #root element");
createRoot(root).render(
  <StrictMode>
    <App />
  </StrictMode>,
);
