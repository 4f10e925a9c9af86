import { render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { I18nextProvider } from "react-i18next";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { useDesktopUpdate, type DesktopUpdate, type DesktopUpdateStatus } from "../core/desktopUpdate";
import { testTranslations } from "../kit/testing/renderKit";
import { installFakeShell } from "../test/fakeShell";
import { DesktopUpdateDialog } from "./DesktopUpdateDialog";

vi.mock("../core/desktopUpdate", () => ({ useDesktopUpdate: vi.fn() }));

const apply = vi.fn(() => Promise.resolve());

function showWith(status: DesktopUpdateStatus) {
  const update: DesktopUpdate = { status, version: "1.2.0", notes: null, progress: 1, error: null, isCritical: false, apply };
  vi.mocked(useDesktopUpdate).mockReturnValue(update);
  render(
    <I18nextProvider i18n={testTranslations()}>
      <DesktopUpdateDialog />
    </I18nextProvider>,
  );
}

beforeEach(() => apply.mockClear());

describe("the update dialog inside the shell", () => {
  beforeEach(() => installFakeShell());

  it("offers a ready update and stays open through Escape and outside clicks", async () => {
    showWith("ready");
    const dialog = screen.getByRole("dialog", { name: "Nova atualização disponível!" });
    expect(dialog).toHaveTextContent("Versão 1.2.0");
    expect(dialog).toHaveTextContent("Uma nova versão do Oxel já está pronta. Atualize para continuar usando o app.");
    expect(screen.queryByRole("button", { name: "Close" })).not.toBeInTheDocument();
    const user = userEvent.setup({ pointerEventsCheck: 0 });
    await user.keyboard("{Escape}");
    const overlay = document.querySelector("[data-slot=dialog-overlay]");
    expect(overlay).not.toBeNull();
    await user.click(overlay as Element);
    expect(screen.getByRole("dialog")).toBeInTheDocument();
    await user.click(screen.getByRole("button", { name: "Atualizar agora" }));
    expect(apply).toHaveBeenCalledOnce();
  });

  it("while installing says so and cannot be applied again", () => {
    showWith("installing");
    expect(screen.getByRole("dialog", { name: "Atualizando..." })).toHaveTextContent("O app vai reiniciar sozinho em instantes.");
    expect(screen.getByRole("button", { name: "Atualizar agora" })).toBeDisabled();
  });

  it.each<DesktopUpdateStatus>(["idle", "checking", "downloading", "error"])("is not shown while %s", (status) => {
    showWith(status);
    expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
  });
});

it("is never shown in a browser", () => {
  showWith("ready");
  expect(screen.queryByRole("dialog")).not.toBeInTheDocument();
});
