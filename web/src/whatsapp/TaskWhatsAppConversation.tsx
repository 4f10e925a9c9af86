// The WhatsApp tab of a card: its conversation. Holds the tab's place until the inbox
// provides the conversation view.

export default function TaskWhatsAppConversation({ cardId }: { cardId: number }) {
  return <section data-tab="whatsapp" data-card-id={cardId} className="flex flex-1 flex-col" />;
}
