import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { KitFrame } from "../kit/testing/renderKit";
import { ChatFileCard } from "./chat-media-renderer";
import { ChatImageViewer, type ViewerItem } from "./ChatImageViewer";

const downloads = vi.hoisted(() => ({ downloadWithToast: vi.fn(async () => ({ ok: true })) }));
vi.mock("../core/downloads", () => downloads);

beforeEach(() => downloads.downloadWithToast.mockClear());

function renderViewer(items: ViewerItem[]) {
  render(
    <KitFrame>
      <ChatImageViewer items={items} index={0} onIndexChange={() => undefined} onClose={() => undefined} />
    </KitFrame>,
  );
}

describe("opening only web addresses", () => {
  it.each(["javascript:alert(1)", "data:image/png;base64,AAAA", "file:///tmp/a.png"])("shows an item at %s as unavailable, with nothing to open or download", (url) => {
    renderViewer([{ url, name: "a.png", kind: "image" }]);
    expect(screen.queryByRole("img")).toBeNull();
    expect(screen.getByText("Link de download indisponível")).toBeInTheDocument();
    expect(screen.queryByRole("button", { name: /Baixar/ })).toBeNull();
  });

  it("downloads an item under its name", async () => {
    renderViewer([{ url: "https://storage.example/f/1", name: "contrato.docx", kind: "document" }]);
    await userEvent.click(screen.getAllByRole("button", { name: "Baixar contrato.docx" })[0] as HTMLElement);
    expect(downloads.downloadWithToast).toHaveBeenCalledWith("https://storage.example/f/1", "contrato.docx");
  });

  it("lets the file card's caller take over the download", async () => {
    const onDownload = vi.fn();
    render(
      <KitFrame>
        <ChatFileCard name="planilha.xlsx" size={2048} url="https://storage.example/p.xlsx" mime="application/vnd.ms-excel" onDownload={onDownload} />
      </KitFrame>,
    );
    expect(screen.getByText("XLSX · 2 KB")).toBeInTheDocument();
    await userEvent.click(screen.getByRole("button", { name: "Baixar planilha.xlsx" }));
    expect(onDownload).toHaveBeenCalledOnce();
    expect(downloads.downloadWithToast).not.toHaveBeenCalled();
  });
});
