import { render } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { describe, expect, it, vi } from "vitest";
import { useDesktopUpdate, type DesktopUpdate, type DesktopUpdateStatus } from "../../core/desktopUpdate";
import { SidebarProvider } from "../../kit/ui/sidebar";
import { installFakeShell } from "../../test/fakeShell";
import { DesktopUpdateCard } from "./DesktopUpdateCard";

vi.mock("../../core/desktopUpdate", () => ({ useDesktopUpdate: vi.fn() }));

const apply = vi.fn(() => Promise.resolve());

function showWith(status: DesktopUpdateStatus, { isCritical = false, open = true } = {}) {
  const update: DesktopUpdate = { status, version: "1.2.0", notes: null, progress: 1, error: null, isCritical, apply };
  vi.mocked(useDesktopUpdate).mockReturnValue(update);
  render(
    <SidebarProvider defaultOpen={open}>
      <DesktopUpdateCard />
    </SidebarProvider>,
  );
}

const card = () => document.querySelector<HTMLButtonElement>("[data-slot=update-card]");

describe("the update card inside the shell", () => {
  it("offers a ready update, installing it on a click", async () => {
    installFakeShell();
    showWith("ready");
    expect(card()).toHaveTextContent("Atualização 1.2.0Clique para instalar");
    await userEvent.click(card() as HTMLButtonElement);
    expect(apply).toHaveBeenCalledOnce();
  });

  it.each([
    [false, "Aplicando atualização"],
    [true, "Atualização obrigatória"],
  ])("while installing (critical: %s) says %s and takes no click", (isCritical, title) => {
    installFakeShell();
    showWith("installing", { isCritical });
    expect(card()).toHaveTextContent(`${title}O app vai reiniciar…`);
    expect(card()).toBeDisabled();
  });

  it("is an icon titled with the same text in a collapsed sidebar", () => {
    installFakeShell();
    showWith("ready", { open: false });
    expect(card()).toHaveAttribute("title", "Atualização 1.2.0 · Clique para instalar");
    expect(card()).toHaveAccessibleName("Atualização 1.2.0");
  });

  it.each<DesktopUpdateStatus>(["idle", "checking", "downloading", "error"])("is not shown while %s", (status) => {
    installFakeShell();
    showWith(status);
    expect(card()).toBeNull();
  });
});

it("is never shown in a browser", () => {
  showWith("ready");
  expect(card()).toBeNull();
});
