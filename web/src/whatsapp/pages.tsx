// The WhatsApp inbox and AI agent pages in the route table; until they are built they
// show the not-found page.

export {
  NotFoundPage as WhatsAppInboxPage,
  NotFoundPage as EnvironmentWhatsAppInboxPage,
  NotFoundPage as WhatsAppSettingsPage,
  NotFoundPage as AiAgentsPage,
  NotFoundPage as AiAgentDetailPage,
} from "../core/NotFoundPage";
