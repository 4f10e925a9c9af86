import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, describe, expect, it } from "vitest";
import { toast, Toaster } from "../../../kit/toast";
import { handleReminder } from "./ReminderToast";
import { CURRENT, testContext, type TestContext } from "./testing";

const SETTINGS = `/c/${CURRENT.uuid}/profile/profile-user?tab=notifications`;
const TITLE = "Você não está recebendo notificações";

async function showReminder(context: TestContext) {
  render(<Toaster />);
  act(() => handleReminder({}, context));
  return screen.findByRole("alert");
}

const gone = () => waitFor(() => expect(screen.queryByText(TITLE)).not.toBeInTheDocument());

afterEach(() => act(() => toast.dismiss()));

describe("the notification reminder", () => {
  // Clicks are plain events: the toast host's swipe handling needs pointer capture, which jsdom lacks.
  it.each([
    ["the settings button", () => fireEvent.click(screen.getByRole("button", { name: "Gerenciar configurações" }))],
    ["a click on the toast", () => fireEvent.click(screen.getByText(TITLE))],
    ["Enter on the toast", () => fireEvent.keyDown(screen.getByRole("alert"), { key: "Enter" })],
    ["Space on the toast", () => fireEvent.keyDown(screen.getByRole("alert"), { key: " " })],
  ])("opens the notification settings from %s and closes", async (_case, press) => {
    const context = testContext();
    await showReminder(context);
    press();
    expect(context.alerts.openRoute.mock.calls).toEqual([[SETTINGS]]);
    await gone();
  });

  it("closes without a route from its close button, and from the settings outside an enterprise", async () => {
    const context = testContext();
    await showReminder(context);
    fireEvent.click(screen.getByRole("button", { name: "Fechar lembrete" }));
    await gone();
    const outside = testContext({ enterprise: null });
    act(() => handleReminder({}, outside));
    fireEvent.click(await screen.findByRole("button", { name: "Gerenciar configurações" }));
    await gone();
    expect([context.alerts.openRoute.mock.calls, outside.alerts.openRoute.mock.calls]).toEqual([[], []]);
  });

  it.each([
    ["a snooze that succeeds", () => Promise.resolve(), "Não vamos te lembrar disso pelas próximas 2 semanas."],
    ["a snooze that fails", () => Promise.reject(new Error("500")), "Não foi possível adiar o lembrete. Tente de novo."],
  ])("tells of %s", async (_case, answer, text) => {
    const context = testContext();
    context.alerts.snoozeReminder.mockImplementation(answer);
    await showReminder(context);
    fireEvent.click(screen.getByRole("button", { name: "Lembrar mais tarde" }));
    expect(await screen.findByText(text)).toBeInTheDocument();
    await gone();
    expect(context.alerts.snoozeReminder).toHaveBeenCalledOnce();
  });
});
