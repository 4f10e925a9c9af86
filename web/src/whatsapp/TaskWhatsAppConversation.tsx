// The WhatsApp tab of a card: its conversation. Holds the tab's place until the inbox
// provides the conversation view. Given the task details' tab inputs, it reads the card.

export default function TaskWhatsAppConversation({ card }: { card: { id: number } }) {
  return <section data-tab="whatsapp" data-card-id={card.id} className="flex flex-1 flex-col" />;
}
