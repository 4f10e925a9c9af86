import { screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { EnterpriseContext } from "../../core/enterprise/enterpriseContext";
import { ACME, enterpriseValue } from "../../settings/testing";
import { answerApi } from "../../test/apiAnswers";
import { renderPage, SESSION_ROUTES, storeSession } from "../authTestFrame";
import CheckoutSuccessPage from "./CheckoutSuccessPage";

const stop = vi.fn();
vi.mock("../../kit/feedback/confetti", () => ({ celebrate: vi.fn(() => stop) }));

function openSuccess(enterprise: typeof ACME | null) {
  storeSession();
  answerApi(SESSION_ROUTES);
  return renderPage(
    <EnterpriseContext.Provider value={enterpriseValue(enterprise)}>
      <CheckoutSuccessPage />
    </EnterpriseContext.Provider>,
    "/success",
    "/success",
  );
}

describe("the checkout success page", () => {
  it.each([
    ["the current enterprise", ACME, [`/c/${ACME.uuid}`, `/c/${ACME.uuid}/settings/members`]],
    ["no enterprise", null, ["/", "/"]],
  ])("with %s links the dashboard and the members, and celebrates until it closes", async (_case, enterprise, [dashboard, members]) => {
    const { celebrate } = await import("../../kit/feedback/confetti");
    const page = openSuccess(enterprise);
    expect(screen.getByText("Pagamento confirmado! Seu plano já está ativo.")).toBeInTheDocument();
    expect(screen.getByRole("link", { name: "Ir para o painel" })).toHaveAttribute("href", dashboard);
    expect(screen.getByRole("link", { name: "Convidar equipe" })).toHaveAttribute("href", members);
    expect(celebrate).toHaveBeenCalled();
    page.unmount();
    expect(stop).toHaveBeenCalled();
  });
});
