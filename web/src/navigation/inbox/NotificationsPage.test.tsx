import { screen, waitFor } from "@testing-library/react";
import { HttpResponse } from "msw";
import { describe, expect, it } from "vitest";
import { renderSettings, scriptSettingsApi, signIn } from "../../settings/testing";
import { NotificationsPage } from "./NotificationsPage";

describe("the notifications page", () => {
  it("shows each invitation with its fallbacks", async () => {
    signIn();
    scriptSettingsApi({
      "GET /enterprise/invite-notification": () =>
        HttpResponse.json({
          invites: [
            { id: 1, enterprise_id: 5, enterprise: { name: "Gama", description: "Agência" }, user: { name: "Bia" }, created_at: "2026-03-04T10:00:00Z" },
            { id: 2, enterprise_id: 6, enterprise_name: "Delta" },
          ],
        }),
    });
    renderSettings(<NotificationsPage />);
    expect(await screen.findByText("Gama")).toBeInTheDocument();
    expect(screen.getByText("Convidado por Bia · Enviado 04/03/2026")).toBeInTheDocument();
    expect(screen.getByText("Nenhuma descrição fornecida")).toBeInTheDocument();
    expect(screen.getByText("Convidado por Não informado · Enviado -")).toBeInTheDocument();
    await waitFor(() => expect(document.title).toBe("Minhas notificações | Oxel"));
  });

  it("shows the empty state without invitations", async () => {
    signIn();
    scriptSettingsApi({ "GET /enterprise/invite-notification": () => HttpResponse.json({ invites: [] }) });
    renderSettings(<NotificationsPage />);
    expect(await screen.findByText("Nenhuma notificação encontrada.")).toBeInTheDocument();
  });
});
